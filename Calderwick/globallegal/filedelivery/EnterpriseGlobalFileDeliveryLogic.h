#pragma once

// The file delivery register without widgets: the load plan, the header buttons, the counts,
// the text of every row and its alarm, and the action form as a description with its checks
// and the body each mode sends.

#include "Brannoway/globallegal/filedelivery/EnterpriseFileDelivery.h"
#include "Brannoway/support/EnterpriseError.h"
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryActions.h"
#include "Calderwick/registers/RegisterForm.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calderwick {

/// The six lists of the register, each as a load stored it.
struct F18Lists
{
    std::vector<brannoway::EnterpriseFileImportRecord> imports;
    std::vector<brannoway::EnterpriseTranslationJob> jobs;
    std::vector<brannoway::EnterpriseTerminologyFinding> findings;
    std::vector<brannoway::EnterpriseDeliveryPackage> packages;
    std::vector<brannoway::EnterpriseDeliveryGrant> grants;
    std::vector<brannoway::EnterpriseFileDeliveryEvent> events;
};

/// One read of a load: which list, and the job or package whose findings or grants it reads.
struct F18LoadStep
{
    enum class List
    {
        Imports,
        Jobs,
        Packages,
        Events,
        Findings,
        Grants,
    };
    List list = List::Imports;
    std::string id;
    bool operator==(const F18LoadStep &) const = default;
};
/// The `index`-th read of a load, planned from what the load has stored so far: the four
/// project lists, then the findings of each job and the grants of each package in list order;
/// none past the last.
[[nodiscard]] std::optional<F18LoadStep> f18LoadStep(const F18Lists &lists, std::size_t index);

/// Which header buttons can be pressed: a job and a package link to a loaded file import.
struct F18Header
{
    bool createImport = false;
    bool createJob = false;
    bool createPackage = false;
    bool operator==(const F18Header &) const = default;
};
[[nodiscard]] F18Header f18Header(bool canWrite, const F18Lists &lists);

/// "文件 n · 翻译 n · 术语 n · 交付包 n · 授权 n"; events are not counted.
[[nodiscard]] std::string f18Counts(const F18Lists &lists);

inline constexpr std::string_view kF18Alarm = "异常：服务端返回了完成/批准状态，已停止信赖该记录。";

/// A row's label block: its title, its subtitle and whether it carries the alarm.
struct F18RowText
{
    std::string title;
    std::string subtitle;
    bool violation = false;
    bool operator==(const F18RowText &) const = default;
};
[[nodiscard]] F18RowText f18ImportRow(const brannoway::EnterpriseFileImportRecord &record);
[[nodiscard]] F18RowText f18JobRow(const brannoway::EnterpriseTranslationJob &job);
[[nodiscard]] F18RowText f18FindingRow(const brannoway::EnterpriseTerminologyFinding &finding);
[[nodiscard]] F18RowText f18PackageRow(const brannoway::EnterpriseDeliveryPackage &package);
[[nodiscard]] F18RowText f18GrantRow(const brannoway::EnterpriseDeliveryGrant &grant);
[[nodiscard]] std::string f18EventLine(const brannoway::EnterpriseFileDeliveryEvent &event);

// The action form.

/// The form's state keys.
namespace f18 {
inline constexpr const char *kReference = "reference";
inline constexpr const char *kSecondaryCode = "secondaryCode";
inline constexpr const char *kPrimarySHA = "primarySHA";
inline constexpr const char *kSecondSHA = "secondSHA";
inline constexpr const char *kThirdSHA = "thirdSHA";
inline constexpr const char *kSourceURL = "sourceURL";
inline constexpr const char *kSourceLanguage = "sourceLanguage";
inline constexpr const char *kTargetLanguage = "targetLanguage";
inline constexpr const char *kCategory = "category";
inline constexpr const char *kAction = "action";
} // namespace f18

/// The form's own failure: a new job or package without a loaded file import to link to, or a
/// job whose two language codes are one.
class F18FormError final : public brannoway::EnterpriseErrorOf<F18FormError>
{
public:
    enum class Case
    {
        invalidDependency,
    };

    explicit F18FormError(Case errorCase = Case::invalidDependency)
        : m_case(errorCase)
    {
    }
    [[nodiscard]] Case errorCase() const { return m_case; }
    [[nodiscard]] std::string description() const override;
    bool operator==(const F18FormError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

inline constexpr std::string_view kF18CheckA = "请填写安全受控编号和 64 位主摘要";
inline constexpr std::string_view kF18CheckB =
    "外部结果需要两个 64 位摘要、证据摘要和无 userinfo/query/fragment 的 HTTPS URL";

/// The link rule of the evidence modes: it parses, its scheme is exactly "https", it has a host,
/// no user, password, query or fragment.
[[nodiscard]] bool f18HTTPS(std::string_view text);

/// The headline naming the action.
[[nodiscard]] std::string_view f18Headline(F18Sheet::Kind mode);
/// The fields the mode shows, then the notice. Every mode's state holds all ten keys: those the
/// mode does not show keep their first values ("ZH", "EN", "report", "submit_external_evidence").
[[nodiscard]] const RegisterForm &f18Form(F18Sheet::Kind mode);
/// The mode's form as the action sheet shows it: "F18 文件交付元数据" over its headline and
/// fields, the link emptied after every attempted send.
[[nodiscard]] const RegisterSheetDescription &f18Sheet(F18Sheet::Kind mode);

/// The mode's checks, in order: check A (a reference of two characters or more with nothing unsafe
/// in it, and the first digest), then check B in the evidence modes (the second and third digests
/// and the link).
[[nodiscard]] std::vector<RegisterCheck> f18Checks(F18Sheet::Kind mode);
/// The message of the first of `f18Checks` that fails.
[[nodiscard]] std::optional<std::string_view> f18Check(F18Sheet::Kind mode, const RegisterFormState &state);

/// The evidence of an evidence action, occurring at `now`.
[[nodiscard]] brannoway::EnterpriseFileDeliveryProviderEvidence
f18ProviderEvidence(const RegisterFormState &state, std::string kind,
                    std::chrono::system_clock::time_point now);

/// The body of one write; its type names the operation that sends it.
using F18Body =
    std::variant<brannoway::EnterpriseFileImportEvidenceSubmit,
                 brannoway::EnterpriseTranslationProviderEvidenceSubmit,
                 brannoway::EnterpriseTerminologyFindingCreate, brannoway::EnterpriseDeliveryGrantCreate,
                 brannoway::EnterpriseDeliveryGrantControl, brannoway::EnterpriseFileImportRecordCreate,
                 brannoway::EnterpriseTranslationJobCreate, brannoway::EnterpriseDeliveryPackageCreate>;

/// A write as the form sends it: the identifier in its path (the record acted on, or the
/// project) and its body.
struct F18Request
{
    std::string target;
    F18Body body;
};

/// The write of `mode` from a state that passed the checks, made at `now`; a new job or
/// package links to the first of `imports`. Throws `F18FormError` where that link is missing
/// or a job's two languages are one.
[[nodiscard]] F18Request f18Request(const F18Sheet &mode, const RegisterFormState &state,
                                    const std::string &projectID,
                                    const std::vector<brannoway::EnterpriseFileImportRecord> &imports,
                                    std::chrono::system_clock::time_point now);

/// Sends `request` through the operation its body names; the record answered is not used.
void f18Send(const EnterpriseGlobalFileDeliveryActions &actions, const F18Request &request,
             std::stop_token stop);

} // namespace calderwick
