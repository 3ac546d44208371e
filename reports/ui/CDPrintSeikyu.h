#pragma once

#include "reports/ui/BillingOptions.h"
#include "reports/ui/LedgerReportDialog.h"

namespace kv::reports {

// 請求一覧: the customers of a range billed for a closing date or a period,
// taken by the two options kept in the profile ("PrintSeikyu").
class CDPrintSeikyu final : public LedgerReportDialog {
    Q_OBJECT
public:
    static constexpr int kKind = 5;

    // profile: where the options are kept; not owned, may be null.
    CDPrintSeikyu(Setup setup, QSettings* profile);

    QCheckBox* salesOption() const { return m_options.sales(); }
    QCheckBox* amountOption() const { return m_options.amount(); }

protected:
    bool checkFields() override;
    std::unique_ptr<ListReport> makeList() override;

private:
    BillingOptions m_options;
};

} // namespace kv::reports
