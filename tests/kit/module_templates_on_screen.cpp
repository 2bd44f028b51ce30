// The module's own dialog templates as plain kit dialogs on screen, for the
// window test: the main window with its menu bar (command ids above
// wxWidgets' range), the sample colour dialog (radio buttons) and the numeric
// spot colour editor (scroll bars). Each runs until Escape; every scroll
// message is printed as "scroll <id> <code> <pos>".
#include <cstdio>

#include "hostapi/error.h"
#include "resources/dialog_1000_main_ids.h"
#include "resources/dialog_1007_spot_colour_edit_ids.h"
#include "resources/dialog_1015_sample_colour_ids.h"
#include "ui/kit/controls.h"
#include "ui/kit/dialog.h"
#include "ui/kit/wx/wx_backend.h"

namespace {

class TemplateDlg : public CDialog {
public:
    using CDialog::CDialog;

    bool OnMessage(Message& m) override {
        if (m.kind == HScroll || m.kind == VScroll) {
            std::printf("scroll %d %d %d\n", m.id, m.code, m.pos);
            std::fflush(stdout);
        }
        return CDialog::OnMessage(m);
    }

protected:
    // Every scroll bar in the middle of a byte's range, as the editors set them.
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        for (const auto& control : Controls())
            if (auto* bar = dynamic_cast<CScrollBar*>(control.get())) {
                bar->SetScrollRange(0, 255);
                bar->SetScrollPos(128);
            }
        return true;
    }
};

}  // namespace

int main() {
    if (!SelectBackend("wx")) {
        std::fprintf(stderr, "module_templates_on_screen: no display\n");
        return 2;
    }
    try {
        const int templates[] = {kMainWindowTemplate, kSampleColourTemplate,
                                 kSpotColourEditTemplate};
        for (int id : templates) {
            TemplateDlg dialog(id);
            std::printf("dialog %d result %d\n", id, dialog.DoModal());
            std::fflush(stdout);
        }
    } catch (const Error& error) {
        std::fprintf(stderr, "module_templates_on_screen: %s\n", error.what());
        return 1;
    }
    return 0;
}
