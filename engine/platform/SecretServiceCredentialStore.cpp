/*
 * Stores credentials in the desktop keyring through libsecret. `get`, `set` and `remove` find an
 * item by the shared schema and its one "key" attribute, and log failures through `reportError`.
 * They use the synchronous calls, so the calling thread waits for the keyring. `available` checks
 * over D-Bus whether a keyring service is running, without starting one.
 */
#include <libsecret/secret.h>

#include <cstdlib>

#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

const SecretSchema* schema() {
    // Static because libsecret is handed a pointer to it. The name and the attribute take part in
    // every lookup, so changing either would cut off values stored before. The entry with a null
    // name ends the list.
    static const SecretSchema value = {
        "org.orchardisles.Credential",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}}};
    return &value;
}

/// Logs a keyring error (its message names the D-Bus failure, never a value) and frees it.
void reportError(GError* error, const char* what) {
    // GLib leaves the error null on success, so callers can pass it on without checking.
    if (!error) return;
    Log::warning(std::string("credentials: the keyring could not ") + what + ": " + error->message);
    g_error_free(error);
}

}  // namespace

bool SecretServiceCredentialStore::available() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return false;
    GError* error = nullptr;
    // The connection is shared, and the reference gained here is given back by `g_object_unref`
    // below.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        if (error) g_error_free(error);
        return false;
    }
    // Asks whether the service runs now; a name only activatable would start a daemon and may hang.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000,
        nullptr, &error);
    bool owned = false;
    if (reply) {
        // GLib writes a `gboolean`, which is as wide as an int, so a C++ `bool` must not be passed
        // in its place.
        gboolean has = FALSE;
        g_variant_get(reply, "(b)", &has);
        owned = has;
        g_variant_unref(reply);
    }
    if (error) g_error_free(error);
    g_object_unref(bus);
    return owned;
}

std::optional<std::string> SecretServiceCredentialStore::get(std::string_view key) const {
    const std::string name(key);
    GError* error = nullptr;
    // The attributes are name and value pairs ended by a null, and must match the schema.
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "key", name.c_str(), nullptr);
    reportError(error, "be read");
    // Null without an error means that no such item exists. Callers get none in both cases, but a
    // failure has been logged.
    if (!secret) return std::nullopt;
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

bool SecretServiceCredentialStore::set(std::string_view key, std::string_view value) {
    // A `string_view` need not end in a zero byte, which the C calls below expect, hence the
    // copies.
    const std::string name(key);
    const std::string secret(value);
    // The label is what keyring tools show the user, so it names the key and leaves the value out.
    const std::string label = "Orchard Isles: " + name;
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                   nullptr, &error, "key", name.c_str(), nullptr);
    reportError(error, "keep a value");
    return stored;
}

void SecretServiceCredentialStore::remove(std::string_view key) {
    const std::string name(key);
    GError* error = nullptr;
    // Removing a key that is not there sets no error and so logs nothing.
    secret_password_clear_sync(schema(), nullptr, &error, "key", name.c_str(), nullptr);
    reportError(error, "remove a value");
}

}  // namespace engine
