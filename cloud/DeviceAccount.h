#pragma once

#include <string>
#include <string_view>

/// The automatic account's e-mail and password.
class DeviceAccount {
  public:
    /// A keyed hash of the machine's id (the raw id never leaves the device), "@", the mail domain.
    /// "" when either is missing.
    static std::string email(std::string_view machineId, std::string_view hashKey,
                             std::string_view mailDomain);
    /// 32 random bytes from the system's secure source, URL-safe base64 without padding (43 characters).
    static std::string newPassword();
};
