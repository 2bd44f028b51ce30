/*
 * Drives one filter invocation through its selectors in order, stopping at the first non-zero
 * result. Between Continue calls it serves the filter's area requests. A Calling guard makes the
 * session current for the whole run, so callbacks such as advanceState can find it.
 */
#include "host/app/filter_run.h"

namespace {

constexpr int16_t kCannotServe = -1;

int16_t Call(PluginModule& module, FilterSession& session, int16_t selector) {
    int16_t result = 0;
    session.ClearErrorText();
    // The error string is cleared before each call, so ErrorText reports only text written during
    // this call.
    module.entry(selector, &session.Record(), &module.data, &result);
    return result;
}

FilterRunResult Outcome(int16_t code, const FilterSession& session) {
    FilterRunResult r;
    r.code = code;
    if (code == kResultErrorString) r.message = session.ErrorText();
    return r;
}

}  // namespace

FilterRunResult RunFilter(PluginModule& module, FilterSession& session) {
    FilterSession::Calling calling(session);
    // A non-zero module.data means stored parameters exist, so the parameters selector is skipped.
    if (module.data == 0)
        if (int16_t r = Call(module, session, kSelectorParameters)) return Outcome(r, session);
    if (int16_t r = Call(module, session, kSelectorPrepare)) return Outcome(r, session);
    if (int16_t r = Call(module, session, kSelectorStart)) return Outcome(r, session);
    while (session.RequestPending()) {
        if (session.Serve() != 0) {
            FilterRunResult r;
            r.code = kCannotServe;
            r.message = "the filter asked for an area or planes the host cannot serve";
            return r;
        }
        if (int16_t r = Call(module, session, kSelectorContinue)) return Outcome(r, session);
    }
    // The output of the last Continue goes into the destination before Finish is called.
    session.WriteBackOutput();
    return Outcome(Call(module, session, kSelectorFinish), session);
}

FilterRunResult RunAbout(PluginModule& module) {
    HostImage none;
    FilterSession session(none, nullptr);
    FilterSession::Calling calling(session);
    int16_t result = 0;
    module.entry(kSelectorAbout, &session.Record(), nullptr, &result);
    return Outcome(result, session);
}
