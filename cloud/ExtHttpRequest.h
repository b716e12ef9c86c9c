#pragma once

#include <optional>
#include <string>

#include "cloud/RequestRet.h"

/// Reading the payload of an envelope.
class ExtHttpRequest {
  public:
    /// `ret.data` read into a new record of type T; none when it is not one.
    template <class T>
    static std::optional<T> Parse(const RequestRet& ret) {
        T record{};
        std::string error;
        if (!fromJson(ret.data, record, error)) return std::nullopt;
        return record;
    }
};
