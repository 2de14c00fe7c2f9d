// SPDX-License-Identifier: MIT
#include "rollup/machine_report.h"

#include "audit/machine_report_schema.h"
#include "register/licence_register.h"

#include <nlohmann/json.hpp>

namespace quorvale::rollup {
namespace {

using Json = nlohmann::json;

// A report names every font on its machine with all that is known of it; a
// roll-up of a thousand machines reads gigabytes of it and keeps a few
// fields of one font in ten. So the report is read as a stream of events
// and only those fields are kept: no tree of the whole report is built.
class ReportEvents final : public nlohmann::json_sax<Json> {
public:
    MachineReport report;
    std::optional<long long> schema;
    bool topIsObject = false;
    bool fontsIsArray = false;
    std::string failure;     // the report's shape is wrong
    std::string syntaxError; // it is not JSON

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t value) override { return integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return integer(value > 1'000'000'000'000ULL ? -1 : static_cast<long long>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }

    bool string(string_t& value) override {
        if (!scalar()) {
            return false;
        }
        const std::size_t depth = frames_.size();
        if (depth == 1) {
            const std::string& key = frames_[0].key;
            if (key == "machine") {
                report.machine = std::move(value);
            } else if (key == "user") {
                report.user = std::move(value);
            } else if (key == "generated") {
                report.time = std::move(value);
            }
        } else if (depth >= 3 && inFont()) {
            fontString(depth, value);
        }
        return true;
    }

    bool start_object(std::size_t) override {
        const std::size_t depth = frames_.size();
        if (depth == 0) {
            topIsObject = true;
        } else if (depth == 2 && inFontsArray()) {
            font_ = {};
            fontIsValid_ = true;
        } else if (depth == 3 && inFont() && frames_[2].key == "ownedLicence") {
            font_.ownedLicence = true;
        }
        frames_.push_back({true, {}});
        return true;
    }

    bool end_object() override {
        frames_.pop_back();
        if (frames_.size() == 2 && inFontsArray()) {
            return endFont();
        }
        return true;
    }

    bool start_array(std::size_t) override {
        const std::size_t depth = frames_.size();
        if (depth == 0) {
            return notOurs();
        }
        if (depth == 1 && frames_[0].key == "fonts") {
            fontsIsArray = true;
        } else if (depth == 2 && inFontsArray()) {
            return fontWithoutName();
        }
        frames_.push_back({false, {}});
        return true;
    }

    bool end_array() override {
        frames_.pop_back();
        return true;
    }

    bool key(string_t& value) override {
        frames_.back().key = std::move(value);
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        syntaxError = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." reads
        // better without the library's own tag.
        if (const auto tagEnd = syntaxError.find("] "); tagEnd != std::string::npos) {
            syntaxError.erase(0, tagEnd + 2);
        }
        return false;
    }

private:
    struct Frame {
        bool object;
        std::string key; // the current member's name, in an object
    };

    struct FontFields {
        ReportedFont font;
        std::string place;
        std::string verdict;
        std::string maker; // empty when the report names none
        bool ownedLicence = false;
    };

    std::vector<Frame> frames_;
    FontFields font_;
    bool fontIsValid_ = false;
    std::size_t fontCount_ = 0;

    bool inFontsArray() const {
        return frames_.size() >= 2 && frames_[0].key == "fonts" && !frames_[1].object;
    }
    bool inFont() const { return inFontsArray() && frames_.size() >= 3 && frames_[2].object; }

    bool notOurs() {
        failure = "not a machine report of quorvale-scan --format json";
        return false;
    }

    bool fontWithoutName() {
        failure = "font " + std::to_string(fontCount_ + 1) + " has no name";
        return false;
    }

    // A value where a font should be is a font without a name; a bare value
    // for the whole report is not a report.
    bool scalar() {
        if (frames_.empty()) {
            return notOurs();
        }
        if (frames_.size() == 2 && inFontsArray()) {
            return fontWithoutName();
        }
        return true;
    }

    bool integer(long long value) {
        if (!scalar()) {
            return false;
        }
        if (frames_.size() == 1 && frames_[0].key == "schema") {
            schema = value;
        } else if (frames_.size() == 5 && inFont() && frames_[2].key == "ownedLicence" &&
                   frames_[3].key == "seats" && frames_[4].key == "owned" && value >= 0 &&
                   value <= 1'000'000'000) {
            font_.font.seatsOwned = static_cast<int>(value);
        }
        return true;
    }

    void fontString(std::size_t depth, std::string& value) {
        const std::string& key = frames_[depth - 1].key;
        if (depth == 3) {
            if (key == "name") {
                font_.font.name = std::move(value);
            } else if (key == "place") {
                font_.place = std::move(value);
            } else if (key == "maker") {
                // The table of makers' name for it: surer than the record.
                font_.maker = std::move(value);
            }
            return;
        }
        if (depth == 5 && frames_[2].key == "ownedLicence" && frames_[3].key == "seats" &&
            key == "counts") {
            font_.font.counts = licences::seatCountNamed(value);
            return;
        }
        if (depth != 4) {
            return;
        }
        const std::string& parent = frames_[2].key;
        if (parent == "evidence" && key == "manufacturer") {
            font_.font.foundry = std::move(value);
        } else if (parent == "licence" && key == "verdict") {
            font_.verdict = std::move(value);
        } else if (parent == "ownedLicence") {
            if (key == "state") {
                font_.font.state = std::move(value);
            } else if (key == "licence") {
                font_.font.licence = std::move(value);
            } else if (key == "expires") {
                font_.font.expires = std::move(value);
            }
        }
    }

    // A font needs a licence when the database says so, when its own files
    // declare a restricted licence, or when its machine held it against the
    // register (which it does only for such fonts).
    bool endFont() {
        ++fontCount_;
        if (!fontIsValid_ || font_.font.name.empty()) {
            --fontCount_;
            return fontWithoutName();
        }
        const bool needsLicence =
            font_.place == "licensed" || font_.ownedLicence || font_.verdict == "restricted";
        if (!needsLicence) {
            return true;
        }
        if (!font_.maker.empty()) {
            font_.font.foundry = std::move(font_.maker);
        }
        if (!font_.ownedLicence || font_.font.state.empty()) {
            font_.font.state = kUncheckedState;
        }
        report.fonts.push_back(std::move(font_.font));
        return true;
    }
};

} // namespace

Result<MachineReport> readMachineReport(std::string_view text) {
    ReportEvents events;
    const bool read = Json::sax_parse(text.begin(), text.end(), &events);
    if (!events.syntaxError.empty()) {
        return Failure{"not JSON: " + events.syntaxError};
    }
    if (!events.failure.empty() && events.failure.starts_with("font ")) {
        return Failure{events.failure};
    }
    if (!read || !events.topIsObject || !events.schema || !events.fontsIsArray ||
        !events.failure.empty()) {
        return Failure{"not a machine report of quorvale-scan --format json"};
    }
    if (*events.schema > kMachineReportSchema || *events.schema < 1) {
        return Failure{"a report of schema " + std::to_string(*events.schema) +
                       ", which this roll-up does not read (it reads up to " +
                       std::to_string(kMachineReportSchema) + ")"};
    }
    if (events.report.machine.empty()) {
        return Failure{"the report names no machine"};
    }
    return std::move(events.report);
}

} // namespace quorvale::rollup
