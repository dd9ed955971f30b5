// Readable names for the cases of a parameterised test. gtest takes letters,
// digits and underscores only: every other run of characters in a case's
// description becomes one underscore ("enter as CR, LF, or CR LF" is the case
// enter_as_CR_LF_or_CR_LF).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace zelkora::testing {

inline std::string caseName(std::string_view description) {
    std::string name;
    bool apart = false;
    for (char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (apart && !name.empty()) name += '_';
            name += c;
            apart = false;
        } else {
            apart = true;
        }
    }
    return name.empty() ? std::string("unnamed") : name;
}

// The name generator for a suite whose cases print themselves (PrintTo).
struct NamedByPrinting {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(::testing::PrintToString(info.param));
    }
};

} // namespace zelkora::testing
