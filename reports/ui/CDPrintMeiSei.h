#pragma once

#include "reports/core/BillingStatement.h"
#include "reports/core/CustomerSelection.h"
#include "reports/ui/BillingOptions.h"
#include "reports/ui/ReportDialog.h"

class QCheckBox;
class QLabel;
class QSettings;

namespace kv::reports {

class CustomerRangeGroup;
class LedgerPeriodGroup;
class StatementRunPrintout;

// 明細請求書: one billing statement (請求書) a customer for a closing date or
// a period. Over a customer range the billing list's rule and its two
// options (profile "PrintMeiSei") take the customers; for one customer,
// from the ledger, the statement is made whenever the period has rows or
// an amount to bill. One computer at a time prints them ("Meisei" lock).
// A statement is issued whole, so there is no page range; each one that
// goes to the printer or a PDF file while the shop has a registration
// number is kept in the archive of issued invoices.
class CDPrintMeiSei final : public ReportDialog {
    Q_OBJECT
public:
    static constexpr int kKind = 6;
    static inline const QString kLock = QStringLiteral("Meisei");
    static inline const QString kPrintingElsewhere = QStringLiteral("他のコンピュータで印刷中です！");

    // customerCode 0: the range; otherwise that customer alone. profile:
    // where the options are kept; not owned, may be null.
    CDPrintMeiSei(Setup setup, QSettings* profile, int customerCode = 0);

    CustomerRangeGroup* customers() const { return m_customers; }
    LedgerPeriodGroup* period() const { return m_period; }
    QCheckBox* salesOption() const { return m_options.sales(); }
    QCheckBox* amountOption() const { return m_options.amount(); }
    int customerCode() const { return m_customerCode; }

protected:
    bool checkFields() override;
    ReportRun::Request request(ReportRun::Way way) override;

private:
    std::unique_ptr<print::PagePainter> makePrintout();
    void archive(const StatementRunPrintout& run);

    int m_customerCode;
    CustomerRangeGroup* m_customers = nullptr;
    LedgerPeriodGroup* m_period;
    BillingOptions m_options;
    BillingRequest m_request;
};

} // namespace kv::reports
