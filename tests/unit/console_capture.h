// Collects what the host writes to its transcript while a test runs.
#pragma once

#include <maxhost.h>

#include <string>
#include <vector>

struct ConsoleCapture {
    std::vector<std::string> lines;
    ConsoleCapture() { maxhost_set_sink(&collect, this); }
    ~ConsoleCapture() { maxhost_set_sink(nullptr, nullptr); }
    static void collect(const char *line, void *self) { static_cast<ConsoleCapture *>(self)->lines.push_back(line); }
    bool has(const std::string &part) const
    {
        for (const std::string &line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
};
