/*
 * Follows a device fault to its failure number and that number to its message, by tables and by a
 * sweep over the numbers 0 to 255. Numbers without a message of their own share one fallback text,
 * and the tests tell the two kinds apart by comparing with it.
 */
#include "console/failure_messages.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zobrilla {
namespace {

TEST(FailureMessages, EveryEntryOfTheTable) {
  struct Entry {
    FailureNumber number;
    const char* message;
  };
  for (const auto& [number, message] : {
           Entry{14, "Out of string space"}, Entry{24, "Device timeout"}, Entry{25, "Device fault"},
           Entry{27, "Out of paper"}, Entry{57, "Device I/O error"}, Entry{62, "Input past end of file"},
           Entry{68, "Device unavailable"}, Entry{70, "Permission denied"}, Entry{71, "Disk not ready"},
           Entry{72, "Disk-media error"}, Entry{255, "Unprintable error"}}) {
    EXPECT_EQ(failure_message(number), message) << int{number};
  }
}

TEST(FailureMessages, NumbersWithoutAnEntryAreUnprintable) {
  // Counts the messages that differ from the fallback. The table above has eleven entries, but 255
  // carries the fallback text itself, which leaves ten.
  int entries = 0;
  for (int number = 0; number <= 255; ++number) {
    const TextView message = failure_message(static_cast<FailureNumber>(number));
    ASSERT_FALSE(message.empty()) << number;
    if (message != "Unprintable error") ++entries;
  }
  EXPECT_EQ(entries, 10) << "only the ten numbers of the table have a message of their own";
  // 13 and 15 lie on either side of 14, 63 follows 62 and 254 precedes 255, so an entry must not
  // spread to its neighbours.
  for (const FailureNumber number : {0, 1, 8, 13, 15, 63, 254}) {
    EXPECT_EQ(failure_message(number), "Unprintable error") << int{number};
  }
}

TEST(FailureMessages, DeviceFaultsInTheirNumbers) {
  struct Case {
    DeviceFault fault;
    FailureNumber number;
    const char* message;
  };
  for (const auto& [fault, number, message] : {
           Case{DeviceFault::permission_denied, 70, "Permission denied"},
           Case{DeviceFault::unit_missing, 68, "Device unavailable"},
           Case{DeviceFault::out_of_paper, 27, "Out of paper"},
           Case{DeviceFault::write_fault, 25, "Device fault"},
           Case{DeviceFault::device_not_ready, 24, "Device timeout"},
           Case{DeviceFault::disk_not_ready, 71, "Disk not ready"},
           Case{DeviceFault::unknown_medium, 72, "Disk-media error"},
           Case{DeviceFault::other, 57, "Device I/O error"},
       }) {
    // Both steps are checked: out_of_paper must give 27, and 27 must give "Out of paper".
    EXPECT_EQ(failure_number_for(fault), number) << message;
    EXPECT_EQ(failure_message(failure_number_for(fault)), message);
  }
}

}  // namespace
}  // namespace zobrilla
