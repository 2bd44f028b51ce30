// Resource lookup by number over the module's tables.
#include "ui/kit/resource_lookup.h"

#include "resources/resource_tables.h"

namespace {

// Linear search in which the first record with the id wins, so a duplicate id hides any later one;
// nullptr when there is no match.
template <typename Record>
const Record* FindById(std::span<const Record* const> table, int id) {
    for (const Record* record : table)
        if (record->id == id) return record;
    return nullptr;
}

// Only templates listed here can be found. Numbers are per kind: 1027 names the curves dialog, the
// accelerator table and an icon, each found only in its own table.
const DialogTemplate* const kDialogs[] = {
    &kMainDialog,   &kSpotColourEditDialog,  &kOpenFileListDialog,
    &kSampleColourDialog, &kAboutDialog,     &kFirstTimeMessageDialog,
    &kSpotColourGraphDialog, &kResultsDialog, &kCurvesDialog,
    &kVerifyDialog, &kCorrectDialog,
};
const MenuTemplate* const kMenus[] = {&kMainMenu};
const AcceleratorTable* const kAcceleratorTables[] = {&kAccelerators};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    return FindById<DialogTemplate>(kDialogs, id);
}

const MenuTemplate* FindMenu(int id) { return FindById<MenuTemplate>(kMenus, id); }

const AcceleratorTable* FindAccelerators(int id) {
    return FindById<AcceleratorTable>(kAcceleratorTables, id);
}

// Images are held by value rather than through pointers, so they get their own loop, which returns
// an address into the array.
const ImageResource* FindImage(int id) {
    for (const ImageResource& image : kImageTable)
        if (image.id == id) return &image;
    return nullptr;
}
