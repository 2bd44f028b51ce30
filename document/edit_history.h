#pragma once
// The steps of undo and redo: each accepted change of the open profile,
// kept as the bytes it replaced. Undoing a step swaps those bytes with the
// profile's, so the step then holds what redo puts back; one copy serves
// both directions.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The chosen parts (LutPart bits) of one device table, their blocks one
// after another.
struct TableSnapshot {
    uint32_t tag = 0;
    unsigned parts = 0;
    std::vector<uint8_t> bytes;
};

struct EditStep {
    std::string name;  // what the menu names: "Undo Curves"
    std::vector<TableSnapshot> tables;
    bool description = false;     // the step changed the description
    std::string descriptionText;  // the description of the other side of the step

    std::size_t Bytes() const;
};

class EditHistory {
public:
    // Bounds: the oldest steps go first once either is passed; the newest
    // step stays even when it alone is larger.
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // Adds a step after the current state. Steps undone before are dropped.
    void Push(EditStep step);
    // The step Undo or Redo would apply; null when there is none. After
    // applying it the caller moves with StepBack or StepForward.
    EditStep* UndoStep();
    EditStep* RedoStep();
    void StepBack();
    void StepForward();
    // The step just done, null when there is none, for merging a run of
    // typing into one step; DropLast takes it away unapplied.
    EditStep* LastStep();
    void DropLast();

    // The saved state: the current one after a save. Whether the current
    // state is it, as far as the steps tell.
    void MarkSaved();
    bool AtSaved() const { return m_saved == std::ptrdiff_t(m_position); }
    void Clear();

    std::size_t Count() const { return m_steps.size(); }
    std::size_t Position() const { return m_position; }
    std::size_t Bytes() const { return m_bytes; }

private:
    void DropOldest();

    std::deque<EditStep> m_steps;
    std::size_t m_position = 0;  // the steps before it are done, the others undone
    std::ptrdiff_t m_saved = 0;  // position of the saved state; -1 when out of reach
    std::size_t m_bytes = 0;
};
