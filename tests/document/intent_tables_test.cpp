// The table of each intent: choosing the device table to edit when the
// profile keeps one per intent, and copying it into the others.
#include <lcms2.h>

#include "profile/device_table.h"
#include "tests/document/document_fixture.h"

namespace document_test {
namespace {

constexpr const char* kIntents = "argyll/rgb_printer_intents.icm";  // B2A0, B2A1, B2A2 apart; intent 1

// LittleCMS's device values for Lab (50, 0, 0) through the profile at `path`.
std::vector<double> DeviceAt50(const std::string& path, cmsUInt32Number intent) {
    // The transform goes from Lab through the printer's BToA table for `intent`, with caching and
    // optimisation off so that the answer comes straight from the stored tables.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE printer = cmsOpenProfileFromFile(path.c_str(), "r");
    EXPECT_NE(nullptr, printer);
    cmsHTRANSFORM t = cmsCreateTransform(lab, TYPE_Lab_DBL, printer, TYPE_RGB_16, intent, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
    EXPECT_NE(nullptr, t);
    const cmsCIELab in{50, 0, 0};
    cmsUInt16Number out[3] = {};
    cmsDoTransform(t, &in, out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(printer);
    cmsCloseProfile(lab);
    return {double(out[0]), double(out[1]), double(out[2])};
}

// The header's intent 1 picks B2A1 first, and the two other tables are offered. Editing B2A2 and
// saving must change only that tag and keep the header's intent.
TEST_F(DocumentTest, TheHeadersIntentChoosesTheTableAtFirstAndAnyOtherCanBeEdited) {
    const std::string path = OpenCopy(kIntents);
    EXPECT_TRUE(document.SeparateTables());
    EXPECT_EQ(icSigBToA1Tag, document.editedTable);
    EXPECT_EQ((std::vector<uint32_t>{icSigBToA0Tag, icSigBToA2Tag}), document.SameShapeTables());

    const std::vector<uint8_t> b2a0 = TagBytes(path, icSigBToA0Tag), b2a1 = TagBytes(path, icSigBToA1Tag);
    const std::vector<uint8_t> b2a2 = TagBytes(path, icSigBToA2Tag);
    document.EditTable(icSigBToA2Tag);
    // EditTable loads the chosen tag into the working copy, so both sides match before any nudge.
    EXPECT_EQ(Parts(document.profileLut, kLutAllParts), Parts(document.workLut.tag(), kLutAllParts));
    Nudge(document, kLutColourTable, 700);
    ASSERT_TRUE(document.AcceptEdit("Spot Colors", TablePart::ColourTable));
    Save(path);

    EXPECT_EQ(b2a0, TagBytes(path, icSigBToA0Tag));
    EXPECT_EQ(b2a1, TagBytes(path, icSigBToA1Tag));
    EXPECT_NE(b2a2, TagBytes(path, icSigBToA2Tag));
    EXPECT_EQ(1u, document.profile.header.renderingIntent);  // the header's intent stays
}

// Undo and Redo switch editedTable back to B2A1, the table their step changed, whichever table is
// being edited at the time.
TEST_F(DocumentTest, UndoShowsTheTableOfItsStep) {
    OpenCopy(kIntents);
    Nudge(document, kLutColourTable, 700);
    document.AcceptEdit("Spot Colors", TablePart::ColourTable);
    const std::vector<uint8_t> edited = Parts(document.profileLut, kLutColourTable);
    document.EditTable(icSigBToA0Tag);
    document.Undo();
    EXPECT_EQ(icSigBToA1Tag, document.editedTable);
    EXPECT_NE(edited, Parts(document.workLut.tag(), kLutColourTable));
    document.EditTable(icSigBToA2Tag);
    document.Redo();
    EXPECT_EQ(icSigBToA1Tag, document.editedTable);
    EXPECT_EQ(edited, Parts(document.workLut.tag(), kLutColourTable));
}

// The fixture answers Lab (50, 0, 0) differently for perceptual and relative colorimetric. After
// the edit to B2A1 and CopyTableToOthers, all three intents give the edited answer, and B2A0
// equals B2A1 byte for byte.
TEST_F(DocumentTest, CopyingTheTableMakesLittleCmsPerceptualAnswerTheEdit) {
    const std::string path = OpenCopy(kIntents);
    const std::string original = (dir / "original.icm").string();
    fs::copy_file(path, original);
    const std::vector<double> perceptual = DeviceAt50(original, INTENT_PERCEPTUAL);
    ASSERT_NE(perceptual, DeviceAt50(original, INTENT_RELATIVE_COLORIMETRIC));  // the fixture's point

    Nudge(document, kLutColourTable, 4000);
    ASSERT_TRUE(document.AcceptEdit("Spot Colors", TablePart::ColourTable));
    ASSERT_TRUE(document.CopyTableToOthers());
    EXPECT_EQ("Copy Table", document.UndoName());
    Save(path);
    const std::vector<double> edited = DeviceAt50(path, INTENT_RELATIVE_COLORIMETRIC);
    EXPECT_NE(DeviceAt50(original, INTENT_RELATIVE_COLORIMETRIC), edited);
    EXPECT_EQ(edited, DeviceAt50(path, INTENT_PERCEPTUAL));
    EXPECT_EQ(edited, DeviceAt50(path, INTENT_SATURATION));
    EXPECT_EQ(TagBytes(path, icSigBToA1Tag), TagBytes(path, icSigBToA0Tag));

    // One step takes the copy back from both tables.
    ASSERT_TRUE(document.Undo());
    // The save after the single undo must bring back the original perceptual answer and B2A2's
    // original bytes.
    Save(path);
    EXPECT_EQ(perceptual, DeviceAt50(path, INTENT_PERCEPTUAL));
    EXPECT_EQ(TagBytes(original, icSigBToA2Tag), TagBytes(path, icSigBToA2Tag));
}

// A profile whose intents share one BToA table offers no table to choose or copy to, so
// SeparateTables and CopyTableToOthers return false.
TEST_F(DocumentTest, SharedTablesOfferNoChoice) {
    OpenCopy("argyll/rgb_printer_9.icm");
    EXPECT_TRUE(document.profile.sharedB2A);
    EXPECT_FALSE(document.SeparateTables());
    EXPECT_TRUE(document.SameShapeTables().empty());
    EXPECT_FALSE(document.CopyTableToOthers());
}

}  // namespace
}  // namespace document_test
