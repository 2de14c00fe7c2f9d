// SPDX-License-Identifier: MIT
// The licence the window's tooltip shows for an installed family: read from
// exactly the faces fontconfig names, the least free of them.

#include "fontfiles/licence_of_faces.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

FaceLocation fixture(const std::string& file, long index = 0) {
    return {std::string(QUORVALE_CLI_FIXTURES) + "/fonts/" + file, index};
}

TEST(LicenceOfFaces, IsTheLeastFreeOfTheNamedFaces) {
    const auto free = declaredLicenceOf({fixture("source-han/SourceHanSansCN-Regular.ttf")});
    ASSERT_TRUE(free);
    EXPECT_EQ(free->verdict, LicenceVerdict::Free);
    EXPECT_EQ(free->spdx, "OFL-1.1");

    const auto mixed = declaredLicenceOf(
        {fixture("licences/mixed-regular.ttf"), fixture("licences/mixed-bold.ttf")});
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->verdict, LicenceVerdict::Restricted);
}

TEST(LicenceOfFaces, NothingWhenNoNamedFaceCanBeRead) {
    EXPECT_FALSE(declaredLicenceOf({}));
    EXPECT_FALSE(declaredLicenceOf({fixture("no-such-font.ttf")}));
    EXPECT_FALSE(declaredLicenceOf({fixture("collection.ttc", 7)})); // no such face
}

} // namespace
} // namespace quorvale
