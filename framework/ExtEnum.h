#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

/// One member of an enum with the name configuration texts use for it.
template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

/// Enum conversions. An enum takes part in name lookups by declaring, next to it,
///
///   constexpr auto enumEntries(HeroQuality) {
///       return std::array{EnumEntry<HeroQuality>{"Low", HeroQuality::Low}, ...};
///   }
///
/// which argument-dependent lookup finds.
class ExtEnum {
  public:
    template <class E>
    requires std::is_enum_v<E>
    static constexpr int ToInt(E e) { return static_cast<int>(static_cast<std::underlying_type_t<E>>(e)); }

    /// The value of the member whose name equals `text` exactly (case included); -1 when none.
    template <class E>
    static int GetValueInEnum(std::string_view text) {
        auto value = parse<E>(text);
        return value ? ToInt(*value) : -1;
    }

    template <class E>
    static std::optional<E> parse(std::string_view text) {
        for (const auto& entry : enumEntries(E{}))
            if (entry.name == text) return entry.value;
        return std::nullopt;
    }

    /// The member's name; empty for a value that names no member.
    template <class E>
    static std::string_view name(E e) {
        for (const auto& entry : enumEntries(E{}))
            if (entry.value == e) return entry.name;
        return {};
    }
};
