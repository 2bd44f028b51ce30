#pragma once
// Starting wxWidgets inside a module.

// True once wxWidgets runs, started here or by the host.
bool StartWx();
