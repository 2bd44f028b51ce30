// One full DrawLUTGraph of each graph kind into the editors' graph control
// (493 x 372 client pixels): background, grid, reference line, 256 samples
// of three channels and the marker, evaluated and painted. The tag is the
// sample printer profile's 33-grid lut16 device table; the colour services
// are the host's on LittleCMS.
#include <benchmark/benchmark.h>

#include <string>

#include "host/services/color_services.h"
#include "profile/icc_profile.h"
#include "ui/editors/lut_graph.h"
#include "ui/kit/dialog.h"
#include "ui/kit/headless.h"

namespace {

std::string ProfilePath() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/samples/profiles/sample-printer.icm";
}

// The graph control of the editor templates: 330 x 230 dialog units, framed.
constexpr ControlTemplate kControls[] = {
    {1088, ControlKind::StaticFrame, nullptr, kStyleBorder, 36, 10, 330, 230},
};
constexpr DialogTemplate kTemplate{9002, "Graph", 400, 260, kControls};

void DrawGraph(benchmark::State& state, GraphKind kind, bool difference) {
    icDataClass profile;
    LutTag tag{};
    if (!profile.ReadProfile(ProfilePath().c_str()) || !profile.GetLutTag(&tag, icSigBToA1Tag)) {
        state.SkipWithError("sample profile missing");
        return;
    }
    LabColor lab{50, 20, -30};
    double grey[3] = {128, 128, 128};
    CLutGraph graph;
    if (kind == LutGraph) graph.InitLutGraph(&HostColorServices, &tag, lab, 50);
    if (kind == ProfileGraph) graph.InitProfileGraph(&HostColorServices, &tag, lab, 50);
    if (kind == OutTableGraph) graph.InitOutTableGraph(&HostColorServices, &tag, grey, 50);

    HeadlessUser user;
    CDialog dialog(kTemplate);
    user.OnDialog(9002, [&](DialogDriver& d) {
        CWnd* wnd = d.Dialog().GetDlgItem(1088);
        graph.DrawLUTGraph(wnd, difference, true);  // conversions' transforms built
        for (auto _ : state) graph.DrawLUTGraph(wnd, difference, true);
        d.Key(kKeyEscape);
    });
    dialog.DoModal();
}

void BM_DrawLutGraph(benchmark::State& s) { DrawGraph(s, LutGraph, s.range(0)); }
void BM_DrawOutTableGraph(benchmark::State& s) { DrawGraph(s, OutTableGraph, s.range(0)); }
void BM_DrawProfileGraph(benchmark::State& s) { DrawGraph(s, ProfileGraph, s.range(0)); }

// Argument: 0 Output mode (with the reference curve), 1 Difference mode.
BENCHMARK(BM_DrawLutGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOutTableGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawProfileGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
