#pragma once
// The program's exception classes. Operations without a Safe or Try prefix raise these
// with the short fixed messages their callers show.
#include <stdexcept>
#include <string>

namespace qm {

// The generic error of the program.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number, or not of the asked kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A failed internal assertion ("Algorithm assert error: ...").
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

}  // namespace qm
