// SPDX-License-Identifier: MIT
#include "register/licence_register.h"
#include "tests/fixtures/case_names.h"
#include "tests/fixtures/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace quorvale::licences {
namespace {

constexpr const char* kHash = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Every field, as a person writes it by hand.
constexpr const char* kEveryFieldToml = R"(# What the studio owns
[[licence]]
id = "fz-lanting"
foundry = "方正字库"
product = "方正兰亭黑 家庭版"
covers = { families = ["方正兰亭黑", "方正*"], postscript = ["FZLTHJW--GB1-0"], sha256 = ["0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef"] }
uses = ["desktop", "print", "web"]
counts = "device"
seats = 5
holders = ["design-01", "design-02"]
starts = 2025-01-01
expires = 2027-12-31
order = "PO-2025-0117"
document = { path = "licences/fz-lanting.pdf", sha256 = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef" }

[[licence]]
id = "site"
covers = { postscript = "ArialMT" }
uses = "app"
counts = "unlimited"
order = 4471
)";

// The same register as a spreadsheet saves it: a byte order mark, the
// columns in another order and case, CR LF, a quoted cell with a comma, a
// line break and a doubled quote.
constexpr const char* kEveryFieldCsv =
    "\xEF\xBB\xBF"
    "ID,Foundry,product,Families,postscript,sha256,uses,counts,seats,holders,starts,expires,"
    "order,document,document_sha256\r\n"
    "fz-lanting,方正字库,方正兰亭黑 家庭版,方正兰亭黑; 方正*,FZLTHJW--GB1-0,"
    "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef,desktop;print;web,device,5,"
    "design-01; design-02,2025-01-01,2027-12-31,PO-2025-0117,licences/fz-lanting.pdf,"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\r\n"
    ",,,,,,,,,,,,,,\r\n"
    "site,\"Type, \"\"Inc.\"\"\nBerlin\",,,ArialMT,,app,unlimited,,,,,4471,,\r\n";

void expectEveryField(const LicenceRegister& read) {
    ASSERT_EQ(read.licences.size(), 2u);
    const OwnedLicence& first = read.licences[0];
    EXPECT_EQ(first.id, "fz-lanting");
    EXPECT_EQ(first.foundry, "方正字库");
    EXPECT_EQ(first.product, "方正兰亭黑 家庭版");
    ASSERT_EQ(first.covers.size(), 4u);
    const auto has = [&](Coverage::Kind kind, const std::string& pattern) {
        for (const Coverage& cover : first.covers) {
            if (cover.kind == kind && cover.pattern == pattern) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(Coverage::Kind::Family, "方正兰亭黑"));
    EXPECT_TRUE(has(Coverage::Kind::Family, "方正*"));
    EXPECT_TRUE(has(Coverage::Kind::PostScriptName, "FZLTHJW--GB1-0"));
    EXPECT_TRUE(has(Coverage::Kind::FileSha256, kHash)) << "a digest is kept in lower case";
    EXPECT_EQ(first.uses, (std::vector<Use>{Use::Desktop, Use::Print, Use::Web}));
    EXPECT_EQ(first.counts, SeatCount::Device);
    EXPECT_EQ(first.seats, 5);
    EXPECT_EQ(first.holders, (std::vector<std::string>{"design-01", "design-02"}));
    EXPECT_EQ(first.starts, "2025-01-01");
    EXPECT_EQ(first.expires, "2027-12-31");
    EXPECT_EQ(first.order, "PO-2025-0117");
    EXPECT_EQ(first.documentPath, "licences/fz-lanting.pdf");
    EXPECT_EQ(first.documentSha256, kHash);

    const OwnedLicence& second = read.licences[1];
    EXPECT_EQ(second.id, "site");
    ASSERT_EQ(second.covers.size(), 1u);
    EXPECT_EQ(second.covers[0].kind, Coverage::Kind::PostScriptName);
    EXPECT_EQ(second.uses, std::vector<Use>{Use::App});
    EXPECT_EQ(second.counts, SeatCount::Unlimited);
    EXPECT_FALSE(second.seats);
    EXPECT_FALSE(second.expires) << "no expiry: perpetual";
    EXPECT_EQ(second.order, "4471");
}

TEST(LicenceRegisterToml, ReadsEveryField) {
    const Result<LicenceRegister> read = parseLicenceRegisterToml(kEveryFieldToml, "licences.toml");
    ASSERT_TRUE(read) << read.error();
    expectEveryField(*read);
    EXPECT_EQ(read->licences[0].source, "licences.toml:2");
    EXPECT_EQ(read->licences[1].source, "licences.toml:16");
}

TEST(LicenceRegisterCsv, ReadsEveryFieldAsTheTomlFileDoes) {
    const Result<LicenceRegister> read = parseLicenceRegisterCsv(kEveryFieldCsv, "licences.csv");
    ASSERT_TRUE(read) << read.error();
    expectEveryField(*read);
    EXPECT_EQ(read->licences[1].foundry, "Type, \"Inc.\"\nBerlin");
    EXPECT_EQ(read->licences[0].source, "licences.csv:2");
    EXPECT_EQ(read->licences[1].source, "licences.csv:4") << "the blank row still counts a line";
}

// What a firm records of a purchase, alike from TOML and from CSV; all of
// it optional, so that a register without it reads as before.
TEST(LicenceRegister, ReadsWhatAFirmRecords) {
    const Result<LicenceRegister> toml = parseLicenceRegisterToml(R"([[licence]]
id = "fz"
covers = { families = ["方正*"] }
uses = ["desktop"]
seats = 2
supplier = "字体商店"
cost = 1200
currency = "CNY"
invoice = "INV-7"
auto_renew = true
notice_days = 60
department = "设计部"
location = "上海"
)",
                                                                  "licences.toml");
    const Result<LicenceRegister> csv = parseLicenceRegisterCsv(
        "id,families,uses,seats,supplier,cost,currency,invoice,auto_renew,notice_days,"
        "department,location\n"
        "fz,方正*,desktop,2,字体商店,1200,CNY,INV-7,Yes,60,设计部,上海\n",
        "licences.csv");
    for (const auto* read : {&toml, &csv}) {
        ASSERT_TRUE(*read) << read->error();
        const OwnedLicence& licence = (*read)->licences.at(0);
        EXPECT_EQ(licence.supplier, "字体商店");
        EXPECT_EQ(licence.cost, "1200");
        EXPECT_EQ(licence.currency, "CNY");
        EXPECT_EQ(licence.invoice, "INV-7");
        EXPECT_EQ(licence.autoRenews, true);
        EXPECT_EQ(licence.noticeDays, 60);
        EXPECT_EQ(licence.department, "设计部");
        EXPECT_EQ(licence.location, "上海");
    }
}

// The licence's own document is read beside the register when it is read:
// one line naming the licence for a file that is missing or not the one
// registered, and the register still holds (a fleet's machines need not
// carry the firm's PDFs).
TEST(LicenceRegister, ChecksEachLicencesDocument) {
    const test::TemporaryFolder folder;
    std::ofstream(folder.path() / "fz.pdf", std::ios::binary) << "abc";
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    const std::string other(64, '0');
    const auto licenceWith = [](const std::string& id, const std::string& document) {
        return "[[licence]]\nid = \"" + id +
               "\"\ncovers = { families = [\"A\"] }\nuses = [\"desktop\"]\nseats = 1\n"
               "document = " +
               document + "\n";
    };
    const std::filesystem::path file = folder.path() / "licences.toml";
    std::ofstream(file) << licenceWith("good", "{ path = \"fz.pdf\", sha256 = \"" + abc + "\" }")
                        << licenceWith("altered",
                                       "{ path = \"fz.pdf\", sha256 = \"" + other + "\" }")
                        << licenceWith("missing", "{ path = \"gone.pdf\" }");
    const Result<LicenceRegister> read = readLicenceRegister(file.string());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->licences.size(), 3U);
    ASSERT_EQ(read->documentProblems.size(), 2U);
    EXPECT_EQ(read->documentProblems[0], file.string() +
                                             ":7: licence \"altered\": its document fz.pdf has "
                                             "SHA-256 " +
                                             abc + " (expected " + other +
                                             ", as the register says)");
    EXPECT_NE(read->documentProblems[1].find(":13: licence \"missing\": its document gone.pdf "
                                             "cannot be read: "),
              std::string::npos)
        << read->documentProblems[1];
}

TEST(LicenceRegister, EmptyFileHoldsNoLicence) {
    for (const auto& read : {parseLicenceRegisterToml("# nothing yet\n", "l.toml"),
                             parseLicenceRegisterCsv("", "l.csv")}) {
        ASSERT_TRUE(read) << read.error();
        EXPECT_TRUE(read->licences.empty());
    }
}

enum class Format { Toml, Csv };

struct MistakeCase {
    std::string name;
    Format format;
    std::string text;
    std::string message; // the whole line, file and line number first
};

std::ostream& operator<<(std::ostream& out, const MistakeCase& c) {
    return out << c.name;
}

class RegisterMistakes : public testing::TestWithParam<MistakeCase> {};

TEST_P(RegisterMistakes, NameFileLineAndWhatWasExpected) {
    const MistakeCase& c = GetParam();
    const Result<LicenceRegister> read = c.format == Format::Toml
                                             ? parseLicenceRegisterToml(c.text, "licences.toml")
                                             : parseLicenceRegisterCsv(c.text, "licences.csv");
    ASSERT_FALSE(read) << "read a register with a mistake";
    EXPECT_EQ(read.error(), c.message);
    EXPECT_EQ(read.error().find('\n'), std::string::npos) << "one line";
}

// A valid licence's lines, ahead of the one with the mistake, so that line
// numbers are counted past the first table.
const std::string kGood = "[[licence]]\n"
                          "id = \"good\"\n"
                          "covers = { families = [\"Arial\"] }\n"
                          "uses = [\"desktop\"]\n"
                          "counts = \"device\"\n"
                          "seats = 1\n";

MistakeCase toml(std::string name, std::string text, std::string message) {
    return {std::move(name), Format::Toml, kGood + "\n" + std::move(text),
            "licences.toml:" + std::move(message)};
}

// `fields` under a header naming `columns`, after a valid row.
MistakeCase csv(std::string name, std::string columns, std::string fields, std::string message) {
    return {std::move(name), Format::Csv,
            columns + "\nother,Arial,desktop,device,1\n" + std::move(fields) + "\n",
            "licences.csv:" + std::move(message)};
}

const std::string kColumns = "id,families,uses,counts,seats";

INSTANTIATE_TEST_SUITE_P(
    Toml, RegisterMistakes,
    testing::Values(
        toml("TomlSyntax", "[[licence]\n",
             "8: "
             "Error while parsing table header: expected ']', saw '\\n'"),
        // toml++ itself once asserted on this, in a build with assertions.
        toml("TableHeaderWithoutKey", "[[/licence]]\n",
             "8: Error while parsing key: expected bare key starting character or string "
             "delimiter, saw '/'"),
        // Where toml++'s table of white space once reached undefined behaviour.
        toml("FullWidthComma", "[[licence]]\nid = \"x\"\nuses = [\"desktop\"，\"print\"]\n",
             "10: Error while parsing array: expected comma or closing ']', saw '，'"),
        toml("LatinLetterAfterValue", "[[licence]]\nid = \"x\" é\n",
             "9: Error while parsing key-value pair: expected a comment or whitespace, saw 'é'"),
        toml("IdeographicCommaAfterKey", "[[licence]]\nid、= \"x\"\n",
             "9: Error while parsing key-value pair: expected '=', saw '、'"),
        toml("UnknownKey", "[[licence]]\nid = \"x\"\nseat = 5\n",
             "10: unknown key \"seat\" in a licence (expected id, foundry, product, covers, uses, "
             "counts, seats, holders, starts, expires, order, document, supplier, cost, "
             "currency, invoice, auto_renew, notice_days, department or location)"),
        // Counts are 64-bit inside; a register value beyond any licence's is
        // refused, never wrapped.
        toml("SeatsOutOfRange", "[[licence]]\nid = \"x\"\nseats = 10000000000\n",
             "10: seats 10000000000 out of range (expected at most 1000000000)"),
        toml("CurrencyNotACode", "[[licence]]\nid = \"x\"\ncurrency = \"yuan\"\n",
             "10: bad currency \"yuan\" (expected its three capital letters, such as CNY or EUR)"),
        toml("CostNotANumber", "[[licence]]\nid = \"x\"\ncost = \"12,00\"\n",
             "10: bad cost \"12,00\" (expected a number such as 1200 or 1200.50, below a "
             "trillion)"),
        toml("CostAsDecimalNumber", "[[licence]]\nid = \"x\"\ncost = 12.5\n",
             "10: cost is a decimal number (expected a whole number, or text such as "
             "\"1200.50\")"),
        toml("NoticeOutOfRange", "[[licence]]\nid = \"x\"\nnotice_days = -1\n",
             "10: notice_days -1 out of range (expected a number of days from 0 to 3660)"),
        toml("AutoRenewAsText", "[[licence]]\nid = \"x\"\nauto_renew = \"yes\"\n",
             "10: auto_renew is a string (expected true or false)"),
        // Keys above the first table belong to the file, not to a licence.
        MistakeCase{"UnknownTopLevelKey", Format::Toml, "title = \"ours\"\n" + kGood,
                    "licences.toml:1: unknown key \"title\" (expected [[licence]] tables)"},
        // Of two mistakes the first in the file, though toml++ sorts keys.
        toml("FirstOfTwoMistakes",
             "[[licence]]\nid = \"x\"\nuses = [\"film\"]\ncounts = \"seat\"\n",
             "10: unknown use \"film\" (expected desktop, print, web, app, epub, video, "
             "broadcast, logo or server)"),
        toml("UnknownCoversKey", "[[licence]]\nid = \"x\"\ncovers = { family = [\"Arial\"] }\n",
             "10: unknown key \"family\" in covers (expected families, postscript or sha256)"),
        toml("SeatsAsString", "[[licence]]\nid = \"x\"\nseats = \"5\"\n",
             "10: seats is a string (expected a whole number, at least 1)"),
        toml("NoSeats", "[[licence]]\nid = \"x\"\nseats = 0\n",
             "10: bad number of seats 0 (expected a whole number, at least 1)"),
        toml("UsesNotStrings", "[[licence]]\nid = \"x\"\nuses = [\"desktop\", 3]\n",
             "10: uses's value is a number (expected a string in quotes)"),
        toml("UnknownUse", "[[licence]]\nid = \"x\"\nuses = [\"desktop\",\n  \"pdf\"]\n",
             "11: unknown use \"pdf\" (expected desktop, print, web, app, epub, video, "
             "broadcast, logo or server)"),
        toml("UnknownCounts", "[[licence]]\nid = \"x\"\ncounts = \"seat\"\n",
             "10: unknown way of counting \"seat\" (expected device, user, unlimited or project)"),
        toml("DateAsString", "[[licence]]\nid = \"x\"\nexpires = \"2027-12-31\"\n",
             "10: expires is a string (expected a date without quotes, such as 2027-03-31)"),
        toml("DateAndTime", "[[licence]]\nid = \"x\"\nstarts = 2027-12-31T10:00:00\n",
             "10: starts is a date and time (expected a date without quotes, such as "
             "2027-03-31)"),
        toml("ImpossibleDate", "[[licence]]\nid = \"x\"\nexpires = 2027-02-30\n",
             "10: Error while parsing date: expected day between 1 and 28 (inclusive), saw 30"),
        toml("BadSha256", "[[licence]]\nid = \"x\"\ncovers = { sha256 = [\"abc123\"] }\n",
             "10: bad SHA-256 \"abc123\" (expected 64 hexadecimal digits)"),
        toml("BadDocumentSha256",
             "[[licence]]\nid = \"x\"\ndocument = { path = \"a.pdf\", sha256 = \"" +
                 std::string(64, 'g') + "\" }\n",
             "10: bad SHA-256 \"" + std::string(60, 'g') +
                 "...\" (expected 64 hexadecimal digits)"),
        toml("WildcardInside", "[[licence]]\nid = \"x\"\ncovers = { families = [\"方*正\"] }\n",
             "10: bad wildcard \"方*正\" (expected '*' only at the end, as in \"方正*\")"),
        toml("WildcardAlone", "[[licence]]\nid = \"x\"\ncovers = { families = [\"*\"] }\n",
             "10: bad wildcard \"*\" (expected the beginning of the names it covers, as in "
             "\"方正*\")"),
        toml("SeatsMissing",
             "[[licence]]\nid = \"x\"\ncovers = { families = [\"A\"] }\nuses = [\"print\"]\n"
             "counts = \"user\"\n",
             "8: licence \"x\" counts by user but has no seats (expected seats = N)"),
        toml("SeatsForUnlimited",
             "[[licence]]\nid = \"x\"\ncovers = { families = [\"A\"] }\nuses = [\"print\"]\n"
             "counts = \"unlimited\"\nseats = 3\n",
             "8: licence \"x\" counts unlimited but gives seats (expected no seats, or another "
             "way of counting)"),
        toml("MoreHoldersThanSeats",
             "[[licence]]\nid = \"x\"\ncovers = { families = [\"A\"] }\nuses = [\"print\"]\n"
             "seats = 1\nholders = [\"a\", \"b\"]\n",
             "8: licence \"x\" lists 2 holders for 1 seat (expected at most one holder a seat)"),
        toml("ExpiresBeforeStarts",
             "[[licence]]\nid = \"x\"\ncovers = { families = [\"A\"] }\nuses = [\"print\"]\n"
             "seats = 1\nstarts = 2026-01-02\nexpires = 2026-01-01\n",
             "8: licence \"x\" expires 2026-01-01 before it starts 2026-01-02 (expected starts "
             "no later than expires)"),
        toml("NoId", "[[licence]]\ncovers = { families = [\"A\"] }\n",
             "8: licence without an id (expected id = \"...\", unique in the register)"),
        toml("NoCovers", "[[licence]]\nid = \"x\"\nuses = [\"print\"]\n",
             "8: licence \"x\" covers no font (expected families, postscript or sha256)"),
        toml("NoUses", "[[licence]]\nid = \"x\"\ncovers = { families = [\"A\"] }\n",
             "8: licence \"x\" allows no use (expected uses such as [\"desktop\", \"print\"])"),
        toml("DuplicateId", kGood, "8: duplicate licence id \"good\" (expected each id once)"),
        MistakeCase{"LicenceNotATable", Format::Toml, "licence = \"all of them\"\n",
                    "licences.toml:1: licence is a string (expected [[licence]] tables)"}),
    test::PrintedCaseName());

INSTANTIATE_TEST_SUITE_P(
    Csv, RegisterMistakes,
    testing::Values(
        csv("UnknownColumn", "id,families,licence", "x,A,desktop",
            "1: unknown column \"licence\" (expected id, foundry, product, families, postscript, "
            "sha256, uses, counts, seats, holders, starts, expires, order, document, "
            "document_sha256, supplier, cost, currency, invoice, auto_renew, notice_days, "
            "department or location)"),
        csv("SeatsBeyond64Bits", kColumns, "x,A,desktop,device,99999999999999999999",
            "3: seats \"99999999999999999999\" out of range (expected at most 1000000000)"),
        csv("SeatsOutOfRange", kColumns, "x,A,desktop,device,1000000001",
            "3: seats 1000000001 out of range (expected at most 1000000000)"),
        csv("AutoRenewNotYesOrNo", kColumns + ",auto_renew", "x,A,desktop,device,1,maybe",
            "3: bad auto_renew \"maybe\" (expected true or false)"),
        csv("ColumnTwice", "id,families,ID", "x,A,y",
            "1: column \"id\" twice (expected each once)"),
        csv("NoIdColumn", "families,uses", "A,desktop",
            "1: no id column (expected a header row naming the columns, id among them)"),
        csv("TooManyCells", kColumns, "x,A,desktop,device,1,extra",
            "3: 6 cells under 5 columns (expected no more cells than the header)"),
        csv("UnknownUse", kColumns, "x,A,desktop; film,device,1",
            "3: unknown use \"film\" (expected desktop, print, web, app, epub, video, "
            "broadcast, logo or server)"),
        csv("SeatsNotANumber", kColumns, "x,A,desktop,device,five",
            "3: bad number of seats \"five\" (expected a whole number, at least 1)"),
        csv("SeatsMissing", kColumns, "x,A,desktop,device,",
            "3: licence \"x\" counts by device but has no seats (expected seats = N)"),
        csv("BadDate", kColumns + ",expires", "x,A,desktop,device,1,31/12/2027",
            "3: expires: bad date \"31/12/2027\" (expected YYYY-MM-DD, such as 2027-03-31)"),
        csv("ImpossibleDate", kColumns + ",starts", "x,A,desktop,device,1,2027-02-29",
            "3: starts: bad date \"2027-02-29\" (expected a real date such as 2027-03-31)"),
        csv("BadSha256", kColumns + ",sha256", "x,A,desktop,device,1,deadbeef",
            "3: bad SHA-256 \"deadbeef\" (expected 64 hexadecimal digits)"),
        csv("DuplicateId", kColumns, "other,B,print,user,2",
            "3: duplicate licence id \"other\" (expected each id once)"),
        // The line is where the record begins, past a cell's own line breaks.
        csv("AfterMultiLineCell", kColumns + ",product", "x,A,desktop,device,0,\"one\ntwo\"",
            "3: bad number of seats 0 (expected a whole number, at least 1)"),
        csv("LineCountedPastMultiLineCell", kColumns + ",product",
            "y,A,desktop,device,1,\"one\ntwo\"\nx,A,desktop,device,0",
            "5: bad number of seats 0 (expected a whole number, at least 1)"),
        csv("UnclosedQuote", kColumns, "x,\"A,desktop,device,1\n\nmore",
            "3: a quoted cell is never closed (expected a closing \")"),
        csv("TextAfterQuote", kColumns, "x,\"A\"B,desktop,device,1",
            "3: text after a quoted cell (expected a comma or the end of the line after the "
            "closing \")"),
        MistakeCase{"NotUtf8", Format::Csv, "id,families\nx,\xC1\xE9\xCC\xE5\n",
                    "licences.csv: not UTF-8 text (expected the spreadsheet saved as CSV UTF-8)"}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale::licences
