#include "document/edit_history.h"

#include <utility>

std::size_t EditStep::Bytes() const {
    // The description swaps sides on undo and redo and is left out, so that
    // a step counts the same all its life; a text is small beside a table.
    std::size_t bytes = sizeof *this + name.size();
    for (const TableSnapshot& t : tables) bytes += sizeof t + t.bytes.size();
    return bytes;
}

void EditHistory::Push(EditStep step) {
    while (m_steps.size() > m_position) {
        m_bytes -= m_steps.back().Bytes();
        m_steps.pop_back();
    }
    if (m_saved > std::ptrdiff_t(m_position)) m_saved = -1;  // the saved state was undone and is gone
    m_bytes += step.Bytes();
    m_steps.push_back(std::move(step));
    ++m_position;
    while (m_steps.size() > 1 && (m_steps.size() > kMaxSteps || m_bytes > kMaxBytes)) DropOldest();
}

void EditHistory::DropOldest() {
    m_bytes -= m_steps.front().Bytes();
    m_steps.pop_front();
    --m_position;
    m_saved = m_saved > 0 ? m_saved - 1 : -1;
}

EditStep* EditHistory::UndoStep() { return m_position > 0 ? &m_steps[m_position - 1] : nullptr; }

EditStep* EditHistory::RedoStep() { return m_position < m_steps.size() ? &m_steps[m_position] : nullptr; }

void EditHistory::StepBack() {
    if (m_position > 0) --m_position;
}

void EditHistory::StepForward() {
    if (m_position < m_steps.size()) ++m_position;
}

EditStep* EditHistory::LastStep() {
    return m_position > 0 && m_position == m_steps.size() ? &m_steps.back() : nullptr;
}

void EditHistory::DropLast() {
    if (!LastStep()) return;
    m_bytes -= m_steps.back().Bytes();
    m_steps.pop_back();
    --m_position;
}

void EditHistory::MarkSaved() { m_saved = std::ptrdiff_t(m_position); }

void EditHistory::Clear() {
    m_steps.clear();
    m_position = 0;
    m_saved = 0;
    m_bytes = 0;
}
