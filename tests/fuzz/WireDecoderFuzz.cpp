// The contract review answers as they arrive: the strict wire reader (integers only, no
// repeated key, bounded size, nesting limit) and then each record read through it.

#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractAnalysisSnapshot.h"
#include "Brannoway/contractreview/EnterpriseContractDualAxis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewContext.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

namespace brannoway::fuzz {
namespace {

template <typename... Records> void decodeEach(std::string_view data)
{
    (allowingRefusals([&] { (void)EnterpriseContractWireDecoder::decode<Records>(data); }), ...);
}

/// The review context and its screening, which a version-2 analysis reads from plain values.
void readContext(std::string_view data)
{
    allowingRefusals([&] {
        const JSONValue value = JSONValue::decode(EnterpriseContractWireDecoder::parse(data));
        const JSONValue::Object *members = value.asObject();
        if (members == nullptr || !members->contains("review_context"))
            return;
        const auto context = EnterpriseContractReviewContext::fromJSON(members->at("review_context"));
        (void)context.presentationText();
        if (members->contains("context_screening"))
            (void)EnterpriseContractContextScreening::fromJSON(members->at("context_screening"), context);
    });
}

} // namespace
} // namespace brannoway::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace brannoway;
    const std::string_view text = fuzz::bytes(data, size);
    fuzz::decodeEach<EnterpriseContractPracticeProfile, EnterpriseContractAnalysis,
                     EnterpriseContractAnalysisSnapshot, EnterpriseContractDualAxisAssessment>(text);
    fuzz::readContext(text);
    return 0;
}
