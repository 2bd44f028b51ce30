// Resource lookup by number over the module's tables.
#include "resources/resources.h"

#include "resources/resource_tables.h"

namespace {

template <typename Record, std::size_t N>
const Record* FindById(const Record* const (&table)[N], int id) {
    for (const Record* record : table)
        if (record->id == id) return record;
    return nullptr;
}

const DialogTemplate* const kDialogs[] = {
    &kAboutDialog,
    &kFirstTimeMessageDialog,
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) { return FindById(kDialogs, id); }
const MenuTemplate* FindMenu(int) { return nullptr; }
const AcceleratorTable* FindAccelerators(int) { return nullptr; }
const ImageResource* FindImage(int) { return nullptr; }
