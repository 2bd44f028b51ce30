// Enter in a field the user can type in reaches the dialog as the field's
// notification first; elsewhere the default button answers it.
#include <gtest/gtest.h>

#include <vector>

#include "tests/kit/test_templates.h"
#include "ui/kit/controls.h"
#include "ui/kit/dialog.h"
#include "ui/kit/headless.h"

using namespace kit_test;

namespace {

class EnterDlg : public CDialog {
public:
    EnterDlg() : CDialog(kPlain) {}
    std::vector<int> entered;  // ids of the fields Enter was pressed in

    bool OnMessage(Message& m) override {
        return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m);
    }

private:
    void OnEnter(const Message& m) { entered.push_back(m.id); }
    static inline const MessageEntry<EnterDlg> kMessages[] = {{EditEnter, kAnyId, &EnterDlg::OnEnter}};
};

TEST(EditEnter, EnterInATypingFieldGoesToItsDialogAndNotToTheDefaultButton) {
    HeadlessUser user;
    EnterDlg dialog;
    user.OnDialog(kPlain.id, [&](DialogDriver& d) {
        d.Type(kEdit, "typed");
        d.Key(kKeyReturn);
        EXPECT_FALSE(d.Dialog().Ended());
        EXPECT_EQ(dialog.entered, std::vector<int>{kEdit});
        // A read-only field is no typing field: the default button answers.
        d.Dialog().SetFocusControl(&d.Item(kReadOnlyEdit));
        d.Key(kKeyReturn);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.entered, std::vector<int>{kEdit});
}

}  // namespace
