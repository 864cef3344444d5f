#pragma once

#include <sys/types.h>

#include <string>

/// An X server without a screen (Xvfb) for the benchmarks that want the GL path a desktop takes.
/// Display() is empty when Xvfb is not installed (Debian package xvfb) or did not start.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// The value for DISPLAY, like ":1".
    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};
