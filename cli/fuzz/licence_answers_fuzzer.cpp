// SPDX-License-Identifier: MIT
// Feeds arbitrary records to the reader of the kept licence answers, with
// the digest a damaged file would lack made right, so that the records
// themselves are read: whatever it accepts must come back the same when
// written and read again.

#include "base/sha256.h"
#include "platform/licence_answer_cache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body =
        "quorvale-licence-answers 1\n" + std::string(reinterpret_cast<const char*>(data), size);
    const std::string text = body + "digest\t" + quorvale::sha256Hex(body) + "\n";
    const std::optional<quorvale::KeptLicenceAnswers> kept = quorvale::parsedLicenceAnswers(text);
    if (!kept) {
        return 0;
    }
    const std::optional<quorvale::KeptLicenceAnswers> again =
        quorvale::parsedLicenceAnswers(quorvale::serialisedLicenceAnswers(*kept));
    if (!again || !(*again == *kept)) {
        std::abort(); // what was kept does not come back as it was
    }
    return 0;
}
