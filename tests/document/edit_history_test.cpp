// Step undo and redo of the profile document: each accepted change is one
// step, undone and redone by swapping its bytes, bounded, kept over saves.
#include "document/edit_history.h"

#include "tests/document/document_fixture.h"

namespace document_test {
namespace {

// Two steps on different parts, two undos, one redo, then a save: the file must hold the first
// step's colour table and the output curves from before the second step, and the modified flag
// must follow whether the current position equals the saved one.
TEST_F(DocumentTest, TwoEditsTwoUndosOneRedoThenSaveWritesTheFirstEditOnly) {
    const std::string path = OpenCopy("argyll/rgb_printer_9.icm");
    const std::vector<uint8_t> clut0 = Parts(document.profileLut, kLutColourTable);
    const std::vector<uint8_t> curves0 = Parts(document.profileLut, kLutOutputTables);

    Nudge(document, kLutColourTable, 900);
    ASSERT_TRUE(document.AcceptEdit("Spot Colors", TablePart::ColourTable));
    const std::vector<uint8_t> clut1 = Parts(document.profileLut, kLutColourTable);
    Nudge(document, kLutOutputTables, 300);
    ASSERT_TRUE(document.AcceptEdit("Curves", TablePart::OutputTables));
    EXPECT_TRUE(document.modified);
    EXPECT_EQ("Curves", document.UndoName());
    EXPECT_EQ("", document.RedoName());

    // Undoing Curves restores the output curves in both the profile's table and the working copy,
    // while the colour table keeps the first step's values, clut1.
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(curves0, Parts(document.profileLut, kLutOutputTables));
    EXPECT_EQ(curves0, Parts(document.workLut.tag(), kLutOutputTables));
    EXPECT_EQ(clut1, Parts(document.workLut.tag(), kLutColourTable));
    EXPECT_EQ("Spot Colors", document.UndoName());
    EXPECT_EQ("Curves", document.RedoName());
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(clut0, Parts(document.workLut.tag(), kLutColourTable));
    EXPECT_FALSE(document.modified);  // back at the file's state
    // With both steps undone the history is at its start, so Undo returns false.
    EXPECT_FALSE(document.Undo());

    ASSERT_TRUE(document.Redo());
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(clut1, Parts(document.profileLut, kLutColourTable));
    EXPECT_EQ("Curves", document.RedoName());
    // Curves is still redoable at this save, so the file receives only the Spot Colors step.
    Save(path);

    ProfileDocument saved;
    ASSERT_TRUE(saved.Open(path.c_str()));
    EXPECT_EQ(clut1, Parts(saved.profileLut, kLutColourTable));
    EXPECT_EQ(curves0, Parts(saved.profileLut, kLutOutputTables));

    // The steps outlive the save, and the saved state is known among them.
    EXPECT_FALSE(document.modified);
    ASSERT_TRUE(document.Redo());
    EXPECT_TRUE(document.modified);
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.modified);
    // The second undo leaves the saved position, so the document counts as modified even though
    // its tables now equal the opened file's.
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(clut0, Parts(document.profileLut, kLutColourTable));
}

// Without a Nudge the working copy equals the profile's table, so AcceptEdit finds no change,
// returns false and pushes nothing.
TEST_F(DocumentTest, AnEditThatChangesNothingIsNoStep) {
    OpenCopy("argyll/rgb_printer_9.icm");
    EXPECT_FALSE(document.AcceptEdit("Curves", TablePart::OutputTables));
    EXPECT_EQ(0u, document.history.Count());
    EXPECT_FALSE(document.modified);
}

// The save marks the Spot Colors step as saved; after it is undone, the new Curves edit drops it
// from the redo side, so the only step left is Curves and undoing it lands on the opened state,
// which no longer matches the disk.
TEST_F(DocumentTest, ANewEditDropsTheStepsUndoneAndTheSavedStateAmongThem) {
    const std::string path = OpenCopy("argyll/rgb_printer_9.icm");
    Nudge(document, kLutColourTable, 100);
    document.AcceptEdit("Spot Colors", TablePart::ColourTable);
    Save(path);
    document.Undo();
    Nudge(document, kLutOutputTables, 100);
    document.AcceptEdit("Curves", TablePart::OutputTables);
    EXPECT_EQ(1u, document.history.Count());
    EXPECT_EQ("", document.RedoName());
    document.Undo();
    EXPECT_TRUE(document.modified);  // the file holds the dropped edit
}

// Consecutive description edits merge into one step named Description, and accepting the same text
// again returns false.
TEST_F(DocumentTest, TypingInARowIsOneDescriptionStep) {
    OpenCopy("argyll/rgb_printer_9.icm");
    const std::string original = document.description;
    for (const char* text : {"R", "RG", "RGB"}) EXPECT_TRUE(document.AcceptDescription(text));
    EXPECT_FALSE(document.AcceptDescription("RGB"));
    EXPECT_EQ(1u, document.history.Count());
    EXPECT_EQ("Description", document.UndoName());
    document.Undo();
    EXPECT_EQ(original, document.description);
    EXPECT_FALSE(document.modified);
    document.Redo();
    EXPECT_EQ("RGB", document.description);

    // Typed back to where the run began: no step, nothing to save.
    document.Undo();
    // Typing x after the undo starts a new run; typing the original back leaves that run equal to
    // where it began, so the count stays at zero.
    document.AcceptDescription("x");
    document.AcceptDescription(original);
    EXPECT_EQ(0u, document.history.Count());
    EXPECT_FALSE(document.modified);
}

// Revert, ReleaseTables and Close each empty the history, even when a description step was just
// accepted.
TEST_F(DocumentTest, StepsEndWhenTheProfileClosesIsReadAgainOrItsTablesAreReleased) {
    OpenCopy("argyll/rgb_printer_9.icm");
    document.AcceptDescription("changed");
    document.MarkChanged();
    ASSERT_TRUE(document.Revert());
    EXPECT_EQ(0u, document.history.Count());
    EXPECT_FALSE(document.modified);
    document.AcceptDescription("changed");
    document.ReleaseTables();  // the main window ended: its tables and steps go
    EXPECT_EQ(0u, document.history.Count());
    document.AcceptDescription("again");
    document.Close();
    EXPECT_EQ(0u, document.history.Count());
    EXPECT_FALSE(document.Undo());
}

// A step with one colour-table record of `bytes` zero bytes, whose size counts toward the
// history's byte bound.
EditStep StepOf(std::size_t bytes, std::string name) {
    EditStep step;
    step.name = std::move(name);
    step.tables.push_back({0, kLutColourTable, std::vector<uint8_t>(bytes)});
    return step;
}

// 105 pushes exceed kMaxSteps, so steps 0 to 4 are dropped; 99 StepBacks from step 104 reach step
// 5, and one more leaves nothing to undo.
TEST(EditHistoryTest, KeepsAtMostAHundredStepsDroppingTheOldest) {
    EditHistory history;
    for (int i = 0; i < 105; ++i) history.Push(StepOf(16, "step " + std::to_string(i)));
    EXPECT_EQ(EditHistory::kMaxSteps, history.Count());
    EXPECT_EQ("step 104", history.UndoStep()->name);
    for (int i = 0; i < 99; ++i) history.StepBack();
    EXPECT_EQ("step 5", history.UndoStep()->name);
    history.StepBack();
    EXPECT_EQ(nullptr, history.UndoStep());
    EXPECT_FALSE(history.AtSaved());  // the file's state was dropped with step 0
}

// Seven 10 MiB steps make 70 MiB, over the bound, so the first, which held the saved mark, is
// dropped and six (60 MiB) remain; the 80 MiB step then evicts every other step.
TEST(EditHistoryTest, KeepsAtMost64MegabytesDroppingTheOldest) {
    EditHistory history;
    history.Push(StepOf(10 << 20, "first"));
    history.MarkSaved();
    for (int i = 0; i < 6; ++i) history.Push(StepOf(10 << 20, "more"));
    EXPECT_LE(history.Bytes(), EditHistory::kMaxBytes);
    EXPECT_EQ(6u, history.Count());
    history.Push(StepOf(80 << 20, "huge"));  // the newest stays even alone over the bound
    EXPECT_EQ(1u, history.Count());
    EXPECT_EQ("huge", history.UndoStep()->name);
    // Stepping back as far as possible never reaches the saved mark, because it left with the
    // first step.
    for (int i = 0; i < 7; ++i) history.StepBack();
    EXPECT_FALSE(history.AtSaved());
}

}  // namespace
}  // namespace document_test
