#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Short number forms with unit letters, and clock forms of durations.
class StrHelper {
  public:
    /// Entry k stands for 1000^(k + 1): "K" a thousand, "M" a million, … "AP" 10^66.
    static constexpr std::array<std::string_view, 22> units = {"K",  "M",  "B",  "T",  "Q",  "A",  "AA", "AB",
                                                               "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ",
                                                               "AK", "AL", "AM", "AN", "AO", "AP"};

    /// Short form for buttons, rewards and tips: "999", "1.3K", "2.5M".
    static std::string num2str_5(double value);
    /// Long form for the home screen's counts and floating amounts: "123,456", "12,345K".
    static std::string num2str_7(double value);

    /// "mm:ss", minutes not capped ("100:00").
    static std::string sec2ms(std::int64_t seconds);
    static std::string sec2ms(float seconds) { return sec2ms(wholeSeconds(seconds)); }
    static std::string sec2ms(double seconds) { return sec2ms(wholeSeconds(seconds)); }
    /// "hh:mm:ss".
    static std::string sec2hms(std::int64_t seconds);
    static std::string sec2hms(float seconds) { return sec2hms(wholeSeconds(seconds)); }
    static std::string sec2hms(double seconds) { return sec2hms(wholeSeconds(seconds)); }
    /// "1h2m".
    static std::string sec2hm(std::int64_t seconds);
    static std::string sec2hm(float seconds) { return sec2hm(wholeSeconds(seconds)); }
    static std::string sec2hm(double seconds) { return sec2hm(wholeSeconds(seconds)); }
    // Plain int arguments would be ambiguous between the overloads above.
    static std::string sec2ms(int seconds) { return sec2ms(std::int64_t{seconds}); }
    static std::string sec2hms(int seconds) { return sec2hms(std::int64_t{seconds}); }
    static std::string sec2hm(int seconds) { return sec2hm(std::int64_t{seconds}); }

    /// Digits grouped in threes by `separator()`: 1234567 → "1,234,567".
    static std::string groupDigits(std::int64_t whole);
    /// The digit group separator of the device's language; a comma unless set.
    static std::string_view separator();
    static void setSeparator(std::string separator);

  private:
    static std::int64_t wholeSeconds(double seconds);
};
