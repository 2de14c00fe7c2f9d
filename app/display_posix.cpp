// SPDX-License-Identifier: MIT
// Not in base/ or platform/: it asks Qt which platform plugin it would load, and nothing below ui/
// sees Qt.
#include "app/display.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace quorvale {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The platforms Qt tries, in order: QT_QPA_PLATFORM (a list separated by
// ';', each name perhaps followed by ':' and options), else Wayland in a
// Wayland session and X11 after it.
std::vector<std::string> platformsToTry() {
    std::vector<std::string> names;
    const std::string chosen = variable("QT_QPA_PLATFORM");
    if (chosen.empty()) {
        if (variable("XDG_SESSION_TYPE") == "wayland") {
            names.push_back("wayland");
        }
        names.push_back("xcb");
        return names;
    }
    for (const QString& entry : QString::fromStdString(chosen).split(u';', Qt::SkipEmptyParts)) {
        names.push_back(entry.section(u':', 0, 0).toStdString());
    }
    return names;
}

QStringList pluginFolders() {
    QStringList folders;
    if (const std::string path = variable("QT_QPA_PLATFORM_PLUGIN_PATH"); !path.empty()) {
        folders << QString::fromStdString(path);
    }
    const QString pluginPath = QString::fromStdString(variable("QT_PLUGIN_PATH"));
    for (const QString& folder : pluginPath.split(u':', Qt::SkipEmptyParts)) {
        folders << folder + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

// Whether a platform plugin answers to `name`; its metadata is read
// without loading it.
bool hasPlugin(const std::string& name) {
    const QString key = QString::fromStdString(name);
    for (const QString& folder : pluginFolders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            const QJsonArray keys = meta.value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const auto& each : keys) {
                if (each.toString().compare(key, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

Result<void> checkX11() {
    const std::string display = variable("DISPLAY");
    if (display.empty()) {
        return Failure{"no display found: set DISPLAY or WAYLAND_DISPLAY, or "
                       "QT_QPA_PLATFORM=offscreen to run without one"};
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) {
        return Failure{"cannot open the display " + display + ": no X server answers there"};
    }
    return {};
}

Result<void> checkWayland() {
    std::string display = variable("WAYLAND_DISPLAY");
    if (display.empty()) {
        display = "wayland-0";
    }
    const std::string socketPath =
        display.front() == '/' ? display : variable("XDG_RUNTIME_DIR") + "/" + display;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool connected = false;
    if (fd >= 0 && socketPath.size() < sizeof address.sun_path) {
        socketPath.copy(address.sun_path, socketPath.size());
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    if (!connected) {
        return Failure{"cannot connect to the Wayland display " + display};
    }
    return {};
}

Result<void> checkPlatform(const std::string& name) {
    if (!hasPlugin(name)) {
        return Failure{"Qt has no platform plugin \"" + name + "\" (QT_QPA_PLATFORM)"};
    }
    if (name == "xcb") {
        return checkX11();
    }
    if (name.starts_with("wayland")) {
        return checkWayland();
    }
    return {}; // offscreen, minimal, vnc, eglfs...: nothing to ask beforehand
}

} // namespace

Result<void> checkDisplay() {
    std::optional<Failure> first;
    for (const std::string& name : platformsToTry()) {
        const Result<void> platform = checkPlatform(name);
        if (platform) {
            return {};
        }
        if (!first) {
            first = Failure{platform.error()};
        }
    }
    return first ? *first : Failure{"QT_QPA_PLATFORM names no platform"};
}

} // namespace quorvale
