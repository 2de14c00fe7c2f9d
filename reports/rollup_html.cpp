// SPDX-License-Identifier: MIT
#include "base/local_time.h"
#include "base/translation.h"
#include "reports/rollup_report.h"

#include <algorithm>
#include <cstdint>

namespace quorvale::rollup {
namespace {

// The page's words in each language it speaks.
struct Words {
    // The page's language tag, not a message: wordsIn sets it by hand and leaves it out of its
    // table of fields to translate.
    const char* lang;
    const char* title;
    const char* generated;
    const char* summary;
    const char* machines;
    const char* fontsNeedingLicence;
    const char* seatsShort;
    const char* skippedCount;
    const char* chart;
    const char* noShortfall;
    const char* unknownFoundry;
    const char* changes;
    const char* since;
    const char* newFonts;
    const char* goneFonts;
    const char* shortfallChanged;
    const char* noChanges;
    const char* fonts;
    const char* font;
    const char* foundry;
    const char* users;
    const char* seatsNeeded;
    const char* seatsOwned;
    const char* unlimited;
    const char* shortfall;
    const char* states;
    const char* machineTables;
    const char* user;
    const char* reportTime;
    const char* state;
    const char* noProblems;
    const char* skipped;
    const char* report;
    const char* reason;
    const char* actions;
    const char* noActions;
    const char* whatToDo;
    const char* licence;
    const char* order;
    const char* date;
    const char* seats;
    const char* noLicence;
    const char* fontsFromDatabase;
    const char* fontsFromFiles;
    const char* licencesInUse;
    const char* product;
    const char* standing;
    const char* holders;
    const char* shortOf;
    const char* supplier;
    const char* cost;
    const char* superseded;
    const char* noRegister;
    const char* otherNames;
};

// The values are matched to the members of Words by position alone, and as they are all plain
// pointers a swapped pair still compiles and shows the wrong word. A new member needs its text at
// the same place here. The texts serve twice: as the English page and as the keys that wordsIn
// looks up, so changing one also changes the key its translations are found under.
constexpr Words kEnglish{
    "en",
    NC_("roll-up page", "Font licences across the office"),
    NC_("roll-up page", "Made"),
    NC_("roll-up page", "Summary"),
    NC_("roll-up page", "Machines"),
    NC_("roll-up page", "Fonts that need a licence"),
    NC_("roll-up page", "Seats short"),
    NC_("roll-up page", "Reports skipped"),
    NC_("roll-up page", "Shortfall by foundry"),
    NC_("roll-up page", "No seats are short."),
    NC_("roll-up page", "Unknown foundry"),
    NC_("roll-up page", "Changes"),
    NC_("roll-up page", "Since the roll-up of"),
    NC_("roll-up page", "New fonts"),
    NC_("roll-up page", "Fonts gone"),
    NC_("roll-up page", "Shortfall changed"),
    NC_("roll-up page", "Nothing changed."),
    NC_("roll-up page", "Fonts"),
    NC_("roll-up page", "Font"),
    NC_("roll-up page", "Foundry"),
    NC_("roll-up page", "Users"),
    NC_("roll-up page", "Seats needed"),
    NC_("roll-up page", "Seats owned"),
    NC_("roll-up page", "unlimited"),
    NC_("roll-up page", "Shortfall"),
    NC_("roll-up page", "States"),
    NC_("roll-up page", "Each machine"),
    NC_("roll-up page", "User"),
    NC_("roll-up page", "Report made"),
    NC_("roll-up page", "State"),
    NC_("roll-up page", "No problems."),
    NC_("roll-up page", "Reports skipped"),
    NC_("roll-up page", "Report"),
    NC_("roll-up page", "Why"),
    NC_("roll-up page", "What to do first"),
    NC_("roll-up page", "Nothing to do: every font in use has a seat."),
    NC_("roll-up page", "What to do"),
    NC_("roll-up page", "Licence"),
    NC_("roll-up page", "Order"),
    NC_("roll-up page", "Date"),
    NC_("roll-up page", "Seats"),
    NC_("roll-up page", "no licence in the register"),
    NC_("roll-up page", "Fonts the licence database names"),
    NC_("roll-up page", "Fonts whose own files declare a licence"),
    NC_("roll-up page", "Licences in use"),
    NC_("roll-up page", "Product"),
    NC_("roll-up page", "Standing"),
    NC_("roll-up page", "Seats held by"),
    NC_("roll-up page", "Short of a seat"),
    NC_("roll-up page", "Supplier"),
    NC_("roll-up page", "Cost"),
    NC_("roll-up page", "Older reports (superseded, not counted)"),
    NC_("roll-up page", "No register was given (--licences): no seat is counted as owned."),
    NC_("roll-up page", "also")};

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when PageLanguage grows. pageLanguageFor makes the opposite step, and the two must agree.
MessageLanguage messageLanguageOf(PageLanguage language) {
    switch (language) {
    case PageLanguage::Chinese:
        return MessageLanguage::SimplifiedChinese;
    case PageLanguage::TraditionalChinese:
        return MessageLanguage::TraditionalChinese;
    case PageLanguage::English:
        break;
    }
    // English arrives here by its break, and so would a value outside the enumerators.
    return MessageLanguage::English;
}

// The page's words from the catalogues of po/; each translation is kept by
// its catalogue for the whole run, so pointers to it stay good.
Words wordsIn(PageLanguage language) {
    // Pointers to members let one loop translate the whole struct. The order here does not matter,
    // but a member of Words that is missing from the table stays English on a page in another
    // language, with no error to show for it.
    static constexpr const char* Words::*kFields[] = {&Words::title,
                                                      &Words::generated,
                                                      &Words::summary,
                                                      &Words::machines,
                                                      &Words::fontsNeedingLicence,
                                                      &Words::seatsShort,
                                                      &Words::skippedCount,
                                                      &Words::chart,
                                                      &Words::noShortfall,
                                                      &Words::unknownFoundry,
                                                      &Words::changes,
                                                      &Words::since,
                                                      &Words::newFonts,
                                                      &Words::goneFonts,
                                                      &Words::shortfallChanged,
                                                      &Words::noChanges,
                                                      &Words::fonts,
                                                      &Words::font,
                                                      &Words::foundry,
                                                      &Words::users,
                                                      &Words::seatsNeeded,
                                                      &Words::seatsOwned,
                                                      &Words::unlimited,
                                                      &Words::shortfall,
                                                      &Words::states,
                                                      &Words::machineTables,
                                                      &Words::user,
                                                      &Words::reportTime,
                                                      &Words::state,
                                                      &Words::noProblems,
                                                      &Words::skipped,
                                                      &Words::report,
                                                      &Words::reason,
                                                      &Words::actions,
                                                      &Words::noActions,
                                                      &Words::whatToDo,
                                                      &Words::licence,
                                                      &Words::order,
                                                      &Words::date,
                                                      &Words::seats,
                                                      &Words::noLicence,
                                                      &Words::fontsFromDatabase,
                                                      &Words::fontsFromFiles,
                                                      &Words::licencesInUse,
                                                      &Words::product,
                                                      &Words::standing,
                                                      &Words::holders,
                                                      &Words::shortOf,
                                                      &Words::supplier,
                                                      &Words::cost,
                                                      &Words::superseded,
                                                      &Words::noRegister,
                                                      &Words::otherNames};
    // Starting from a full copy of the English words means that no member is ever a null or unset
    // pointer, whatever the table above covers.
    Words words = kEnglish;
    const MessageLanguage messages = messageLanguageOf(language);
    // These tags end up in the lang attribute of the html element, where browsers and screen
    // readers use them to pick fonts and voices. They follow the message language, so the tag and
    // the words cannot name different languages.
    words.lang = messages == MessageLanguage::SimplifiedChinese    ? "zh-CN"
                 : messages == MessageLanguage::TraditionalChinese ? "zh-TW"
                                                                   : "en";
    for (const char* Words::*field : kFields) {
        // The lookup key is read from kEnglish, not from words, so it is the English text whatever
        // the loop has already replaced. Taking data() drops the length: the text must end in a
        // null character, because the page later reads it as a C string.
        words.*field = translatedMessage(messages, "roll-up page", kEnglish.*field).data();
    }
    return words;
}

// A sentence of the page in its language, its places filled.
template <class... Arguments>
std::string sentence(PageLanguage language, std::string_view msgid, const Arguments&... arguments) {
    // Nothing is escaped here, neither the message nor the arguments, and callers put the result
    // into the page as markup. An argument that comes from a report or a register must therefore
    // be escaped before it is passed in. The places are numbered, as in {0} and {1}, so that a
    // translation can put them in another order.
    return withArguments(translatedMessage(messageLanguageOf(language), "roll-up page", msgid),
                         {std::string(arguments)...});
}

// A line formed in English (why a report was skipped, what is wrong with a
// licence document), in the page's language where the run speaks it.
std::string lineIn(PageLanguage language, std::string_view english) {
    // translatedLine is given no language, so its answer fits only when the page and the run speak
    // the same one. A Chinese page made by a run that speaks English keeps such lines in English.
    // The result is plain text and still has to be escaped.
    return messageLanguageOf(language) == messageLanguage() ? translatedLine(english)
                                                            : std::string(english);
}

// Pairs a state as it stands in the data with the message shown for it. The first is compared, the
// second is looked up in the catalogue, so the wording can change without touching the comparison.
struct StateWords {
    std::string_view state;
    const char* words;
};

// The keys must match the states of the reports exactly, in case and hyphens too. They have a
// message context of their own, "roll-up state", which stateText must use as well or the lookup
// misses them.
constexpr StateWords kStates[] = {
    {"licensed", NC_("roll-up state", "licensed")},
    {"unlicensed", NC_("roll-up state", "unlicensed")},
    {"expired", NC_("roll-up state", "licence expired")},
    {"expiring", NC_("roll-up state", "licence expiring")},
    {"out-of-scope", NC_("roll-up state", "use not covered")},
    {"no-seat", NC_("roll-up state", "no seat")},
    {"unchecked", NC_("roll-up state", "needs a licence, not checked against the register")},
};

// Returns plain text, not markup: an unknown state is handed back just as the report gave it, so
// both callers escape the result.
std::string stateText(const std::string& state, PageLanguage language) {
    for (const StateWords& words : kStates) {
        if (words.state == state) {
            return std::string(
                translatedMessage(messageLanguageOf(language), "roll-up state", words.words));
        }
    }
    return state; // a state of a newer scanner, shown as it came
}

// Makes text fit for element content and for quoted attributes alike, which is why both quote
// marks are replaced too. It is to be applied exactly once: a second pass would turn the ampersand
// of an entity into another entity, and the reader would see the code instead of the character.
// The bytes of a multi-byte UTF-8 character are never equal to one of these five, so such text
// passes through whole.
std::string escaped(std::string_view text) {
    std::string out;
    // A lower bound only: each replaced character makes the result longer than the input.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Joins raw values, and callers escape the whole afterwards, which the separator passes through
// unchanged. The separator depends on whether anything has been written yet, not on the position:
// "a", "", "b" gives "a, , b", while a leading empty value leaves no trace.
std::string joined(const std::vector<std::string>& values) {
    std::string out;
    for (const std::string& value : values) {
        out.append(out.empty() ? "" : ", ").append(value);
    }
    return out;
}

// The row classes here are tied to the code below: "short" is written by the font and licence
// tables, and "action" is followed by whatever actionName returns, so the colours for buy-seats
// and its like apply only while those names agree. The text goes into the style element as it is.
constexpr const char* kStyle = R"css(
body { font-family: sans-serif; margin: 2em; color: #222; max-width: 70em; }
h1 { font-size: 1.6em; } h2 { font-size: 1.25em; margin-top: 1.6em; } h3 { font-size: 1.05em; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
th { background: #eee; }
td.number { text-align: right; }
tr.short td { background: #fde8e8; }
tr.action td:first-child { font-weight: bold; }
tr.buy-seats td, tr.renew-expired td, tr.await-start td { background: #fde8e8; }
tr.move-into-scope td, tr.fix-report td { background: #fff4d6; }
p.note { color: #8a5a00; }
.summary { list-style: none; padding: 0; display: flex; gap: 1.5em; flex-wrap: wrap; }
.summary li { border: 1px solid #bbb; padding: 0.5em 1em; }
.summary strong { display: block; font-size: 1.5em; }
.generated { color: #666; }
svg text { font-family: sans-serif; font-size: 13px; }
rect.bar { fill: #c0392b; }
)css";

// One bar of the chart. The foundry is kept unescaped until appendChart writes it.
struct FoundryShortfall {
    std::string foundry;
    std::int64_t shortfall = 0;
};

// Adds up the shortfalls of each foundry's fonts and puts the largest first, an order appendChart
// relies on for its scale. Fonts short by 2 and 1 from one foundry and by 5 from another give two
// bars, 5 and then 3.
std::vector<FoundryShortfall> shortfallByFoundry(const OfficeRollUp& office, const Words& words) {
    std::map<std::string, std::int64_t> totals;
    for (const FontRollUp& font : office.fonts) {
        // Leaving out fonts with no shortfall keeps every total above zero, so appendChart can
        // divide by the largest one, and a foundry with nothing short gets no bar.
        if (font.shortfall > 0) {
            // Fonts with no foundry share one bar under the page's own word for it. A total that
            // is not in the map yet starts at zero.
            totals[font.foundry.empty() ? words.unknownFoundry : font.foundry] += font.shortfall;
        }
    }
    std::vector<FoundryShortfall> bars;
    for (const auto& [foundry, shortfall] : totals) {
        bars.push_back({foundry, shortfall});
    }
    // The map hands the foundries over in name order, and a stable sort keeps that order between
    // equal shortfalls, so the same data always draws the same chart.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const auto& a, const auto& b) { return a.shortfall > b.shortfall; });
    return bars;
}

// A horizontal bar per foundry; each bar's width is its shortfall against
// the largest, and carries both as data for whoever reads the page.
void appendChart(std::string& out, const OfficeRollUp& office, const Words& words) {
    out += "<section id=\"chart\"><h2>" + std::string(words.chart) + "</h2>\n";
    const std::vector<FoundryShortfall> bars = shortfallByFoundry(office, words);
    // This return has to come before front() and the division below, which both need at least one
    // bar. It closes the section itself.
    if (bars.empty()) {
        out += "<p>" + std::string(words.noShortfall) + "</p></section>\n";
        return;
    }
    // Sizes in SVG units: the labels take the first 220, the bars at most 400, and the 60 added to
    // the picture's width leave room for the figure after the longest bar, 680 in all.
    constexpr int kLabelWidth = 220;
    constexpr int kBarSpace = 400;
    constexpr int kRow = 28;
    // The first bar is the largest because shortfallByFoundry sorted them so.
    const std::int64_t largest = bars.front().shortfall;
    // Three bars give 28 * 3 + 8 = 92. The first bar starts at 4, so the extra 8 leaves a margin
    // above and below.
    const int height = kRow * static_cast<int>(bars.size()) + 8;
    out += "<svg width=\"" + std::to_string(kLabelWidth + kBarSpace + 60) + "\" height=\"" +
           std::to_string(height) + "\" role=\"img\" aria-label=\"" + words.chart + "\">\n";
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int y = kRow * static_cast<int>(i) + 4;
        // Multiplying before dividing matters, since whole-number division of the shortfall by the
        // largest would give 0 for all but the longest bars. With a largest of 8, a shortfall of 2
        // gives 400 * 2 / 8 = 100. A shortfall of 1 against 1000 would round down to 0, and the
        // minimum of 1 keeps it visible.
        const int width =
            static_cast<int>(std::max<std::int64_t>(1, kBarSpace * bars[i].shortfall / largest));
        // Escaped once here for its three uses below: the label, the data attribute and the
        // tooltip.
        const std::string foundry = escaped(bars[i].foundry);
        // The label is anchored at its end, so it grows leftwards from 212 and stays 8 clear of
        // the bar however long the name is. The 17 added to y sets the text's baseline inside the
        // bar, which is 20 high.
        out += "<text x=\"" + std::to_string(kLabelWidth - 8) + "\" y=\"" + std::to_string(y + 17) +
               "\" text-anchor=\"end\">" + foundry + "</text>";
        out += "<rect class=\"bar\" data-foundry=\"" + foundry + "\" data-shortfall=\"" +
               std::to_string(bars[i].shortfall) + "\" x=\"" + std::to_string(kLabelWidth) +
               "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
               "\" height=\"" + std::to_string(kRow - 8) + "\"><title>" + foundry + ": " +
               std::to_string(bars[i].shortfall) + "</title></rect>";
        // The figure follows the end of its own bar; after the longest it starts at 220 + 400 + 6
        // = 626, within the 680 of the picture.
        out += "<text x=\"" + std::to_string(kLabelWidth + width + 6) + "\" y=\"" +
               std::to_string(y + 17) + "\">" + std::to_string(bars[i].shortfall) + "</text>\n";
    }
    out += "</svg></section>\n";
}

void appendSummary(std::string& out, const OfficeRollUp& office, const Words& words) {
    // The label is written as markup without escaping, which suits the catalogue's words but not
    // text from a report.
    const auto item = [](const char* label, std::size_t value) {
        return "<li><strong>" + std::to_string(value) + "</strong>" + label + "</li>";
    };
    out += "<section id=\"summary\"><h2>" + std::string(words.summary) +
           "</h2>\n<ul class=\"summary\">";
    out += item(words.machines, office.machines.size());
    out += item(words.fontsNeedingLicence, office.fonts.size());
    // The cast only fits the total to the type the other counts have. It expects a total that is
    // not negative, as a negative one would wrap to a huge number.
    out += item(words.seatsShort, static_cast<std::size_t>(office.totalShortfall()));
    out += item(words.skippedCount, office.skipped.size());
    out += "</ul></section>\n";
}

// An empty list writes nothing at all, so appendChanges can call this without checking and no
// heading stands over an empty list. The names are escaped here, the heading is not.
void appendNameList(std::string& out, const char* heading, const std::vector<std::string>& names) {
    if (names.empty()) {
        return;
    }
    out += "<h3>" + std::string(heading) + "</h3><ul>";
    for (const std::string& name : names) {
        out += "<li>" + escaped(name) + "</li>";
    }
    out += "</ul>\n";
}

void appendChanges(std::string& out, const Changes& changes, const Words& words) {
    out += "<section id=\"changes\"><h2>" + std::string(words.changes) + "</h2>\n<p>" +
           words.since + " " + escaped(localTimeForPeople(changes.since)) + "</p>\n";
    // This must test the same lists that are written below. A kind of change added there but not
    // here would appear under the line saying that nothing changed.
    if (changes.newFonts.empty() && changes.goneFonts.empty() && changes.shortfallChanged.empty()) {
        out += "<p>" + std::string(words.noChanges) + "</p>";
    }
    appendNameList(out, words.newFonts, changes.newFonts);
    appendNameList(out, words.goneFonts, changes.goneFonts);
    if (!changes.shortfallChanged.empty()) {
        out += "<h3>" + std::string(words.shortfallChanged) + "</h3><ul>";
        for (const ShortfallChange& change : changes.shortfallChanged) {
            out += "<li>" + escaped(change.font) + ": " + std::to_string(change.was) + " → " +
                   std::to_string(change.now) + "</li>";
        }
        out += "</ul>\n";
    }
    out += "</section>\n";
}

// Returns finished markup with the names already escaped, to be placed after the font's name in
// the same cell. Escaping it again would show the tags as text.
std::string otherNamesText(const FontRollUp& font, const Words& words) {
    if (font.otherNames.empty()) {
        return {};
    }
    return "<br><small>" + std::string(words.otherNames) + " " + escaped(joined(font.otherNames)) +
           "</small>";
}

// One seat has its own message; every other number takes the plural, zero included: "0 seats", "1
// seat", "2 seats". Both forms are written out as whole literals because the tools that gather
// messages find only literals.
std::string seatsText(std::int64_t seats, PageLanguage language) {
    return sentence(language,
                    seats == 1 ? NC_("roll-up page", "{0} seat") : NC_("roll-up page", "{0} seats"),
                    std::to_string(seats));
}

// The action as one sentence a manager can act on.
std::string actionText(const Action& action, PageLanguage language) {
    // The values are escaped before they are filled in, because appendActions writes the finished
    // sentence into its cell as markup.
    const std::string licence = escaped(action.licence);
    const std::string seats = seatsText(action.seats, language);
    const std::string date = escaped(action.date);
    switch (action.kind) {
    case Action::Kind::BuySeats:
        // With no licence to name, the sentence names the font instead. The seats are a finished
        // phrase by now, so 2 seats short gives "Buy 2 seats of a licence for" and then the font.
        if (action.licence.empty()) {
            return sentence(language, NC_("roll-up page", "Buy {0} of a licence for {1}"), seats,
                            escaped(action.font));
        }
        return sentence(language, NC_("roll-up page", "Buy {0} of licence {1}"), seats, licence);
    case Action::Kind::RenewExpired:
        return sentence(
            language,
            NC_("roll-up page", "Renew licence {0}: it ended on {1}, and {2} still use it"),
            licence, date, seats);
    case Action::Kind::AwaitStart:
        return sentence(language,
                        NC_("roll-up page",
                            "Licence {0} starts on {1} and owns no seats before: {2} "
                            "without one until then"),
                        licence, date, seats);
    case Action::Kind::MoveIntoScope:
        return sentence(
            language, NC_("roll-up page", "Bring desktop use into the scope of licence {0} ({1})"),
            licence, seats);
    case Action::Kind::FixReport:
        // The line is translated first and escaped second. In the other order translatedLine would
        // be given entities in place of the characters the line was formed with.
        return sentence(language, NC_("roll-up page", "Fix the skipped report {0}"),
                        escaped(lineIn(language, action.detail)));
    case Action::Kind::RenewBy:
        return sentence(language, NC_("roll-up page", "Renew licence {0} by {1}"), licence, date);
    // Handled after the switch, so that the function returns a sentence on every path.
    case Action::Kind::FixDocument:
        break;
    }
    return sentence(language, NC_("roll-up page", "Fix the licence document: {0}"),
                    escaped(lineIn(language, action.detail)));
}

// The section and its heading are written even when there is nothing to do, so the page says so
// outright.
void appendActions(std::string& out, const OfficeRollUp& office, const Words& words,
                   PageLanguage language) {
    out += "<section id=\"actions\"><h2>" + std::string(words.actions) + "</h2>\n";
    // Stands apart from the list of actions and can appear with either outcome: without it, a
    // reader could take the seats reported as missing for a finding against a register.
    if (!office.withRegister) {
        out += "<p class=\"note\">" + std::string(words.noRegister) + "</p>\n";
    }
    if (office.actions.empty()) {
        out += "<p>" + std::string(words.noActions) + "</p></section>\n";
        return;
    }
    // The seven headings stand in the same order as the cells written for each action below; a
    // column has to be added in both places.
    out += "<table><tr><th>" + std::string(words.whatToDo) + "</th><th>" + words.licence +
           "</th><th>" + words.order + "</th><th>" + words.date + "</th><th>" + words.seats +
           "</th><th>" + words.fonts + "</th><th>" + words.machines + "</th></tr>\n";
    for (const Action& action : office.actions) {
        // The second class is the name of the action's kind, which the style sheet uses to colour
        // the row. The sentence from actionText goes in as it is, being escaped already, while the
        // other values from the action are escaped here.
        out += "<tr class=\"action " + std::string(actionName(action.kind)) + "\"><td>" +
               actionText(action, language) + "</td><td>" +
               (action.licence.empty() ? std::string(words.noLicence) : escaped(action.licence)) +
               "</td><td>" + escaped(action.order) + "</td><td>" + escaped(action.date) +
               "</td><td class=\"number\">" + std::to_string(action.seats) + "</td><td>" +
               escaped(action.font) + "</td><td>" + escaped(joined(action.machines)) +
               "</td></tr>\n";
    }
    out += "</table></section>\n";
}

// The words come from the catalogue and take no arguments, so the caller writes them without
// escaping. A licence not yet started is answered after the switch.
std::string standingText(LicenceStanding standing, PageLanguage language) {
    switch (standing) {
    case LicenceStanding::InForce:
        return sentence(language, NC_("roll-up page", "in force"));
    case LicenceStanding::Expiring:
        return sentence(language, NC_("roll-up page", "expiring"));
    case LicenceStanding::Expired:
        return sentence(language, NC_("roll-up page", "expired"));
    case LicenceStanding::NotStarted:
        break;
    }
    return sentence(language, NC_("roll-up page", "not started"));
}

void appendLicences(std::string& out, const OfficeRollUp& office, const Words& words,
                    PageLanguage language) {
    // With no licences in use the whole section is left out, heading included, unlike the sections
    // for actions, fonts and machines.
    if (office.licences.empty()) {
        return;
    }
    out += "<section id=\"licences\"><h2>" + std::string(words.licencesInUse) +
           "</h2>\n<table><tr><th>" + words.licence + "</th><th>" + words.product + "</th><th>" +
           words.standing + "</th><th>" + words.seats + "</th><th>" + words.holders + "</th><th>" +
           words.shortOf + "</th><th>" + words.order + "</th><th>" + words.date + "</th><th>" +
           words.supplier + "</th><th>" + words.cost + "</th></tr>\n";
    for (const LicenceRollUp& licence : office.licences) {
        const licences::OwnedLicence& terms = licence.terms;
        // Either end may be missing and then its side of the dash stays blank, so a licence with
        // no end shows its start and a dash, and one with neither shows the dash alone.
        const std::string dates = (terms.starts ? *terms.starts : std::string()) + " – " +
                                  (terms.expires ? *terms.expires : std::string());
        // A row is marked when somebody is short of a seat under this licence, whatever its
        // standing.
        out += licence.shortOf.empty() ? "<tr>" : "<tr class=\"short\">";
        // A licence without a number of seats is shown as unlimited, which is not the same as one
        // with 0. The invoice and the currency bring their own separator with them, so a missing
        // one leaves no stray slash or space.
        out += "<td>" + escaped(terms.id) + "</td><td>" + escaped(terms.product) + "</td><td>" +
               standingText(licence.standing, language) + "</td><td class=\"number\">" +
               (terms.seats ? std::to_string(*terms.seats) : std::string(words.unlimited)) +
               "</td><td>" + escaped(joined(licence.holders)) + "</td><td>" +
               escaped(joined(licence.shortOf)) + "</td><td>" + escaped(terms.order) +
               (terms.invoice.empty() ? "" : " / " + escaped(terms.invoice)) + "</td><td>" +
               escaped(dates) + "</td><td>" + escaped(terms.supplier) + "</td><td>" +
               escaped(terms.cost) + (terms.currency.empty() ? "" : " " + escaped(terms.currency)) +
               "</td></tr>\n";
    }
    out += "</table></section>\n";
}

// Returns escaped text, ready for a cell. The order is that of the raw states in the map, not of
// the translated words, so it is the same in each language: expired 1 and licensed 2 read "licence
// expired 1, licensed 2" in English.
std::string statesText(const std::map<std::string, int>& states, PageLanguage language) {
    std::string out;
    for (const auto& [state, count] : states) {
        out.append(out.empty() ? "" : ", ")
            .append(escaped(stateText(state, language)))
            .append(" ")
            .append(std::to_string(count));
    }
    return out;
}

// Writes one of the two halves of the fonts, chosen by fromDatabase. appendFonts calls it once for
// each value, so each font lands in exactly one table.
void appendFontTable(std::string& out, const OfficeRollUp& office, bool fromDatabase,
                     const Words& words, PageLanguage language) {
    // Looks ahead for at least one font of this half, since the heading and the header row are
    // written before the loop that filters.
    const bool any =
        std::any_of(office.fonts.begin(), office.fonts.end(),
                    [&](const FontRollUp& f) { return f.fromDatabase == fromDatabase; });
    if (!any) {
        return;
    }
    out += std::string("<h3 id=\"") + (fromDatabase ? "from-database" : "from-files") + "\">" +
           (fromDatabase ? words.fontsFromDatabase : words.fontsFromFiles) +
           "</h3>\n<table><tr><th>" + words.font + "</th><th>" + words.foundry + "</th><th>" +
           words.machines + "</th><th>" + words.users + "</th><th>" + words.seatsNeeded +
           "</th><th>" + words.seatsOwned + "</th><th>" + words.shortfall + "</th><th>" +
           words.states + "</th></tr>\n";
    for (const FontRollUp& font : office.fonts) {
        if (font.fromDatabase != fromDatabase) {
            continue;
        }
        // The mark depends on the shortfall alone: a font with no seats owned but none needed
        // stays unmarked.
        out += font.shortfall > 0 ? "<tr class=\"short\">" : "<tr>";
        // otherNamesText goes in unescaped because it brings its own tags. Seats owned is optional
        // here as well, and its absence is shown as unlimited, while an owned count of 0 is shown
        // as 0.
        out += "<td>" + escaped(font.name) + otherNamesText(font, words) + "</td><td>" +
               escaped(font.foundry) + "</td><td>" + escaped(joined(font.machines)) + "</td><td>" +
               escaped(joined(font.users)) + "</td><td class=\"number\">" +
               std::to_string(font.seatsNeeded) + "</td><td class=\"number\">" +
               (font.seatsOwned ? std::to_string(*font.seatsOwned) : words.unlimited) +
               "</td><td class=\"number\">" + std::to_string(font.shortfall) + "</td><td>" +
               statesText(font.states, language) + "</td></tr>\n";
    }
    out += "</table>\n";
}

// Fonts whose answer is the database's apart from those whose answer comes
// from their own files: the first are settled, the second rest on what a
// file says of itself.
void appendFonts(std::string& out, const OfficeRollUp& office, const Words& words,
                 PageLanguage language) {
    out += "<section id=\"fonts\"><h2>" + std::string(words.fonts) + "</h2>\n";
    appendFontTable(out, office, true, words, language);
    appendFontTable(out, office, false, words, language);
    out += "</section>\n";
}

// Machines without problems are listed too, so a reader can tell a machine that reported no
// problem from one that is not in the roll-up.
void appendMachines(std::string& out, const OfficeRollUp& office, const Words& words,
                    PageLanguage language) {
    out += "<section id=\"machines\"><h2>" + std::string(words.machineTables) + "</h2>\n";
    for (const MachineRollUp& machine : office.machines) {
        out += "<div class=\"machine\" data-machine=\"" + escaped(machine.machine) + "\"><h3>" +
               escaped(machine.machine) + "</h3><p>" + words.user + ": " + escaped(machine.user) +
               " · " + words.reportTime + ": " + escaped(localTimeForPeople(machine.time)) +
               "</p>\n";
        // This path closes the machine's div itself, as the one below does after its table. A
        // change to the opening markup has to be matched in both.
        if (machine.problems.empty()) {
            out += "<p>" + std::string(words.noProblems) + "</p></div>\n";
            continue;
        }
        out += "<table><tr><th>" + std::string(words.font) + "</th><th>" + words.state +
               "</th></tr>\n";
        for (const Problem& problem : machine.problems) {
            out += "<tr><td>" + escaped(problem.font) + "</td><td>" +
                   escaped(stateText(problem.state, language)) + "</td></tr>\n";
        }
        out += "</table></div>\n";
    }
    out += "</section>\n";
}

// Serves both the skipped and the superseded reports, which have the same shape. The id and the
// heading are written as they are, so they must be fixed text or catalogue words; the report's
// name and the reason are escaped.
void appendReports(std::string& out, const std::vector<SkippedReport>& reports, const char* id,
                   const char* heading, const Words& words, PageLanguage language) {
    if (reports.empty()) {
        return;
    }
    out += "<section id=\"" + std::string(id) + "\"><h2>" + heading + "</h2>\n<table><tr><th>" +
           words.report + "</th><th>" + words.reason + "</th></tr>\n";
    for (const SkippedReport& report : reports) {
        out += "<tr><td>" + escaped(report.report) + "</td><td>" +
               escaped(lineIn(language, report.reason)) + "</td></tr>\n";
    }
    out += "</table></section>\n";
}

} // namespace

// Which tags count as Chinese is decided by messageLanguageForTag alone. This only carries its
// answer over to the page's own type, with English for anything else.
PageLanguage pageLanguageFor(std::string_view languageTag) {
    switch (messageLanguageForTag(languageTag)) {
    case MessageLanguage::SimplifiedChinese:
        return PageLanguage::Chinese;
    case MessageLanguage::TraditionalChinese:
        return PageLanguage::TraditionalChinese;
    case MessageLanguage::English:
        break;
    }
    return PageLanguage::English;
}

// Each append function adds complete sections or nothing, so the order of the calls is the order
// of the page and a section can be moved without touching the others. They are given the language
// besides the words because sentences, states and reasons are looked up one at a time as they are
// written.
std::string formatRollUpHtml(const OfficeRollUp& office, PageLanguage language) {
    const Words words = wordsIn(language);
    // The charset comes before the title, as a browser has to know it before it reads text that
    // may be Chinese. The styles are put into the page itself, so it can be mailed or copied as a
    // single file.
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(words.lang) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + words.title +
                      "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
                      words.title + "</h1>\n<p class=\"generated\">" + words.generated + " " +
                      escaped(localTimeForPeople(office.generated)) + "</p>\n";
    appendSummary(out, office, words);
    appendActions(out, office, words, language);
    appendChart(out, office, words);
    // Without an earlier roll-up there is nothing to dereference, and the section is left out
    // altogether; when there is one but nothing differs, appendChanges says so.
    if (office.changes) {
        appendChanges(out, *office.changes, words);
    }
    appendFonts(out, office, words, language);
    appendLicences(out, office, words, language);
    appendMachines(out, office, words, language);
    appendReports(out, office.skipped, "skipped", words.skipped, words, language);
    appendReports(out, office.superseded, "superseded", words.superseded, words, language);
    out += "</body>\n</html>\n";
    return out;
}

} // namespace quorvale::rollup
