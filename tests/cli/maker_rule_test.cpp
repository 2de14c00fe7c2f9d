// SPDX-License-Identifier: MIT
// Who made a font the database does not know: the maker is named in every
// report, and a commercial foundry's font needs a licence unless a
// recognised free licence is stated, whether it comes from a file, a list
// of names or a document that only names it.

#include "run_scan.h"
#include "sfnt_builder.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace quorvale {
namespace {

using sfnt::NameRecord;
using Json = nlohmann::json;

// 方正兰亭黑_GBK as Chinese PDF producers write it: GBK bytes, escaped.
constexpr std::string_view kGbkFounderName = "#B7#BD#D5#FD#C0#BC#CD#A4#BA#DA_GBK";

class MakerRule : public testing::Test {
protected:
    MakerRule() {
        std::filesystem::create_directories(folder_.path() / "fonts");
        // Monotype by its manufacturer record, with no licence at all.
        addFont("monotype.ttf", "Quorvale Maker Plain", "Monotype Imaging Inc.", "XXXX", {});
        // Monotype by its vendor ID, under the OFL: the licence wins.
        addFont("monotype-ofl.ttf", "Quorvale Maker Open", "", "MONO",
                {NameRecord::windows(14, "https://openfontlicense.org")});
        // A maker of free fonts changes nothing.
        addFont("sil.ttf", "Quorvale Maker Sil", "SIL International", "SIL ", {});
        test::writeFile(folder_.path() / "names.txt", "方正兰亭黑_GBK\n");
        test::writeFile(folder_.path() / "named.pdf",
                        "%PDF-1.4\n"
                        "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                        "3 0 obj << /Type /Page /Parent 2 0 R /Resources << /Font << /F 4 0 R "
                        ">> >> >> endobj\n"
                        "4 0 obj << /Type /Font /Subtype /TrueType /BaseFont /" +
                            std::string(kGbkFounderName) +
                            " >> endobj\n"
                            "trailer << /Root 1 0 R >>\n%%EOF\n");
    }

    void addFont(const std::string& file, const std::string& family,
                 const std::string& manufacturer, const std::string& vendor,
                 std::vector<NameRecord> records) {
        records.insert(records.begin(), NameRecord::windows(1, family));
        if (!manufacturer.empty()) {
            records.push_back(NameRecord::windows(8, manufacturer));
        }
        test::writeFile(folder_.path() / "fonts" / file,
                        sfnt::fontWithTables(sfnt::nameTable(records),
                                             {{"OS/2", sfnt::os2Table(4, 0, vendor, 96)}}));
    }

    test::ScanResult scan(std::vector<std::string> args) {
        test::ScanRun run;
        run.args = std::move(args);
        run.workingDirectory = folder_.path();
        return test::runScan(run);
    }

    static std::map<std::string, Json> byName(const Json& fonts) {
        std::map<std::string, Json> named;
        for (const Json& font : fonts) {
            named[font.at("name").get<std::string>()] = font;
        }
        return named;
    }

    test::TemporaryFolder folder_;
};

TEST_F(MakerRule, ACommercialFoundrysFontNeedsALicenceUnlessAFreeLicenceIsStated) {
    const test::ScanResult result = scan({"--fonts", "fonts", "--format", "json"});
    ASSERT_EQ(result.err, "");
    auto fonts = byName(Json::parse(result.out).at("fonts"));

    const Json& plain = fonts["Quorvale Maker Plain"];
    EXPECT_EQ(plain.at("maker"), "Monotype (蒙纳)");
    EXPECT_EQ(plain.at("licence").at("verdict"), "restricted");
    EXPECT_EQ(plain.at("licence").at("from"), "maker");
    EXPECT_EQ(plain.at("licence").at("reason"),
              "it comes from Monotype (蒙纳), a commercial foundry whose fonts need a licence, "
              "and no recognised free licence is stated");

    const Json& open = fonts["Quorvale Maker Open"];
    EXPECT_EQ(open.at("maker"), "Monotype (蒙纳)") << "found by its vendor ID";
    EXPECT_EQ(open.at("licence").at("verdict"), "free");

    const Json& sil = fonts["Quorvale Maker Sil"];
    EXPECT_EQ(sil.at("maker"), "SIL International");
    EXPECT_EQ(sil.at("licence").at("verdict"), "unknown") << "a free maker proves nothing";
}

TEST_F(MakerRule, EveryReportNamesTheMaker) {
    const test::ScanResult text = scan({"--fonts", "fonts", "--verbose"});
    EXPECT_NE(text.out.find("Restricted by what their files or makers say (1):\nQuorvale Maker "
                            "Plain | restricted | it comes from Monotype (蒙纳), a commercial "
                            "foundry whose fonts need a licence, and no recognised free licence "
                            "is stated\n    nothing declared; made by Monotype (蒙纳)\n"),
              std::string::npos)
        << text.out;
    const test::ScanResult csv = scan({"--fonts", "fonts", "--format", "csv"});
    EXPECT_NE(csv.out.find(",reason,maker,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find(",restricted,\"it comes from Monotype (蒙纳), a commercial foundry "
                           "whose fonts need a licence, and no recognised free licence is "
                           "stated\",Monotype (蒙纳),"),
              std::string::npos)
        << csv.out;
}

TEST_F(MakerRule, ANameAloneFromACommercialFoundryIsFlagged) {
    const test::ScanResult result =
        scan({"--names", "names.txt", "--format", "json", "--fail-on", "restricted"});
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    const Json report = Json::parse(result.out);
    const Json& font = report.at("fonts").at(0);
    EXPECT_EQ(font.at("name"), "方正兰亭黑_GBK");
    EXPECT_EQ(font.at("place"), "unlisted") << "the database knows 方正兰亭黑简体, not this name";
    EXPECT_EQ(font.at("maker"), "Founder Type (方正字库)");
    EXPECT_EQ(font.at("licence").at("verdict"), "restricted");
}

TEST_F(MakerRule, ADocumentNamingAFoundrysFontNeedsALicence) {
    const test::ScanResult result = scan({"--documents", "named.pdf", "--format", "json"});
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    const Json report = Json::parse(result.out);
    const Json& font = report.at("documents").at(0).at("fonts").at(0);
    EXPECT_EQ(font.at("name"), "方正兰亭黑_GBK");
    EXPECT_EQ(font.at("maker"), "Founder Type (方正字库)");
    const Json& problem = font.at("problems").at(0);
    EXPECT_EQ(problem.at("code"), "needs-licence");
    EXPECT_NE(problem.at("reason").get<std::string>().find("a commercial foundry"),
              std::string::npos);

    const test::ScanResult text = scan({"--documents", "named.pdf"});
    EXPECT_NE(
        text.out.find("Commercial use needs a licence: it comes from Founder Type (方正字库)"),
        std::string::npos)
        << text.out;
}

} // namespace
} // namespace quorvale
