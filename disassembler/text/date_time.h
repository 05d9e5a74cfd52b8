// The wall clock, injected so that the header of a listing can be tested.
#pragma once

#include <functional>

namespace korv {

struct DateTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

using Clock = std::function<DateTime()>;

// The local time of this machine.
DateTime LocalTimeNow();

}  // namespace korv
