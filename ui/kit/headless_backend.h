#pragma once
// The headless backend: dialogs run without windows. Whoever stands in for
// the user (a test's scripted user, ui/kit/headless.h) registers as the
// operator; it works each dialog that opens and answers the message boxes.
// Without an operator a dialog that opens is an error, and message boxes
// answer Cancel.
#include <string_view>

#include "ui/kit/geometry.h"

class CDialog;

class HeadlessOperator {
public:
    virtual ~HeadlessOperator() = default;
    // Works the dialog, which has started, until it ends.
    virtual void Work(CDialog& dialog) = 0;
    virtual int Answer(std::string_view text, std::string_view caption, unsigned type) = 0;
    virtual void Beep(unsigned type) = 0;
    virtual CPoint CursorPos() const = 0;
};

// The headless backend is worked by `op` from now on (null: nobody);
// answers the previous operator. SetBackend(nullptr) makes it the active one.
HeadlessOperator* SetHeadlessOperator(HeadlessOperator* op);

// Where the headless backend puts a dialog's client area on its 1280 x 1024 screen.
CPoint HeadlessClientOrigin(const CDialog& dialog);
