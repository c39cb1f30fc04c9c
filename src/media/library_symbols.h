#pragma once

#include <QLibrary>
#include <type_traits>

namespace orvanta {

// Finds the functions of a library loaded at run time, remembering whether
// any was missing.
class LibrarySymbols {
public:
    explicit LibrarySymbols(QLibrary& library) : library_(library) {}

    template <typename Function>
    void operator()(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(library_.resolve(name));
        complete_ = complete_ && function;
    }

    bool complete() const { return complete_; }

private:
    QLibrary& library_;
    bool complete_ = true;
};

}  // namespace orvanta
