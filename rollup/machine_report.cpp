// SPDX-License-Identifier: MIT
#include "rollup/machine_report.h"

#include "cli/scan/machine_report_schema.h"

#include <nlohmann/json.hpp>

namespace quorvale::rollup {
namespace {

using Json = nlohmann::json;

std::string textAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

const Json* objectAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_object() ? &*found : nullptr;
}

std::optional<int> countAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    const auto value = found->get<long long>();
    if (value < 0 || value > 1'000'000'000) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// A font needs a licence when the database says so, when its own files
// declare a restricted licence, or when its machine held it against the
// register (which it does only for such fonts).
bool needsLicence(const Json& font) {
    if (textAt(font, "place") == "licensed" || objectAt(font, "ownedLicence") != nullptr) {
        return true;
    }
    const Json* licence = objectAt(font, "licence");
    return licence != nullptr && textAt(*licence, "verdict") == "restricted";
}

ReportedFont reportedFont(const Json& font) {
    ReportedFont out;
    out.name = textAt(font, "name");
    if (const Json* evidence = objectAt(font, "evidence")) {
        out.foundry = textAt(*evidence, "manufacturer");
    }
    const Json* owned = objectAt(font, "ownedLicence");
    if (owned == nullptr) {
        out.state = kUncheckedState;
        return out;
    }
    out.state = textAt(*owned, "state");
    if (out.state.empty()) {
        out.state = kUncheckedState;
    }
    out.licence = textAt(*owned, "licence");
    out.expires = textAt(*owned, "expires");
    if (const Json* seats = objectAt(*owned, "seats")) {
        out.seatsOwned = countAt(*seats, "owned");
    }
    return out;
}

Result<Json> parsed(std::string_view text) {
    // The parser reports a syntax error by throwing; it stops here.
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        std::string message = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." reads
        // better without the library's own tag.
        if (const auto tagEnd = message.find("] "); tagEnd != std::string::npos) {
            message.erase(0, tagEnd + 2);
        }
        return Failure{"not JSON: " + message};
    }
}

} // namespace

Result<MachineReport> readMachineReport(std::string_view text) {
    const Result<Json> json = parsed(text);
    if (!json) {
        return Failure{json.error()};
    }
    const auto schema = json->is_object() ? json->find("schema") : Json::const_iterator();
    const bool ours = json->is_object() && schema != json->end() && schema->is_number_integer() &&
                      json->contains("fonts") && (*json)["fonts"].is_array() &&
                      json->contains("machine") && (*json)["machine"].is_string();
    if (!ours) {
        return Failure{"not a machine report of quorvale-scan --format json"};
    }
    const long long version = schema->get<long long>();
    if (version > kMachineReportSchema || version < 1) {
        return Failure{"a report of schema " + std::to_string(version) +
                       ", which this roll-up does not read (it reads up to " +
                       std::to_string(kMachineReportSchema) + ")"};
    }
    MachineReport report;
    report.machine = textAt(*json, "machine");
    report.user = textAt(*json, "user");
    report.time = textAt(*json, "generated");
    if (report.machine.empty()) {
        return Failure{"the report names no machine"};
    }
    std::size_t index = 0;
    for (const Json& font : (*json)["fonts"]) {
        ++index;
        if (!font.is_object() || textAt(font, "name").empty()) {
            return Failure{"font " + std::to_string(index) + " has no name"};
        }
        if (needsLicence(font)) {
            report.fonts.push_back(reportedFont(font));
        }
    }
    return report;
}

} // namespace quorvale::rollup
