#include "reports/ui/CDPrintMeiSei.h"

#include "common/MessageGateway.h"
#include "data/document/CCarMaintenanceDoc.h"
#include "data/settings/RoundingSettings.h"
#include "print/PrintRunner.h"
#include "reports/print/StatementPrintout.h"
#include "reports/ui/LedgerPeriodGroup.h"
#include "reports/ui/ReportRangeGroups.h"
#include "slips/core/InvoiceArchive.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace kv::reports {

CDPrintMeiSei::CDPrintMeiSei(Setup setup, QSettings* profile, int customerCode)
    : ReportDialog(std::move(setup), kKind, QStringLiteral("明細請求書"))
    , m_customerCode(customerCode)
    , m_period(new LedgerPeriodGroup(this))
    , m_options(this, profile, QStringLiteral("PrintMeiSei"))
{
    if (m_customerCode == 0) {
        m_customers = new CustomerRangeGroup(this);
        fieldsLayout()->addWidget(m_customers);
    } else {
        fieldsLayout()->addWidget(
            new QLabel(QStringLiteral("顧客ｺｰﾄﾞ：%1").arg(m_customerCode, 6, 10, QLatin1Char('0')), this));
        m_period->setClosingDayShown(false);
        m_options.setVisible(false);
    }
    fieldsLayout()->addWidget(m_period);
    fieldsLayout()->addWidget(m_options.sales());
    fieldsLayout()->addWidget(m_options.amount());
    setPagesEnabled(false);
    pageRange()->hide();
}

bool CDPrintMeiSei::checkFields()
{
    CustomerSelection selection;
    if (m_customers) {
        const auto checked = m_customers->checkedSelection();
        if (!checked)
            return false;
        selection = *checked;
    } else {
        selection.codeFrom = selection.codeTo = m_customerCode;
    }
    const auto period = m_period->checked();
    if (!period)
        return false;
    m_request = {};
    m_request.customers = selection;
    m_request.period = period->period;
    m_request.keepTransactions = true;
    if (m_customers) {
        m_request.customers.closingDay = period->closingDay;
        m_request.inclusion = m_options.inclusion();
        m_options.remember();
    } else {
        // The ledger's customer: rows in the period or an amount to bill.
        m_request.inclusion = {false, false};
    }
    return true;
}

ReportRun::Request CDPrintMeiSei::request(ReportRun::Way)
{
    ReportRun::Request asked;
    asked.printout = [this] { return makePrintout(); };
    asked.pdfName = m_customerCode == 0
        ? QStringLiteral("請求書.pdf")
        : QStringLiteral("請求書%1.pdf").arg(m_customerCode, 6, 10, QLatin1Char('0'));
    asked.heldLock = kLock;
    asked.lockRefusal = kPrintingElsewhere;
    asked.issued = [this](print::PagePainter& whole) {
        if (const auto* run = dynamic_cast<const StatementRunPrintout*>(&whole))
            archive(*run);
    };
    return asked;
}

std::unique_ptr<print::PagePainter> CDPrintMeiSei::makePrintout()
{
    StatementsOutcome made = BillingStatementSource::make(document()->store(), m_request);
    if (!made.ok) {
        showMessage(made.message);
        return nullptr;
    }
    data::SettingsStore& settings = document()->settings();
    StatementIssuer issuer;
    issuer.shop = settings.shop();
    issuer.registrationNumber = settings.invoiceIssuer().registrationNumber;
    issuer.taxRate = int(data::rateInHundredthsOfPercent(settings.rounding().taxRate));
    issuer.issueDate = QDate::currentDate();
    const slips::InvoiceArchive kept(settings.dataFolder());
    std::vector<std::unique_ptr<StatementPrintout>> statements;
    for (BillingStatement& statement : made.statements) {
        // Issued before from other figures: a corrected statement.
        if (!issuer.registrationNumber.isEmpty())
            statement.corrected = kept.isStatementCorrected(statement.customer.code, statement.period.last,
                                                            statement.fingerprint());
        statements.push_back(std::make_unique<StatementPrintout>(std::move(statement), issuer));
    }
    return std::make_unique<StatementRunPrintout>(std::move(statements));
}

void CDPrintMeiSei::archive(const StatementRunPrintout& run)
{
    const slips::InvoiceArchive kept(document()->settings().dataFolder());
    // Every statement that went out is kept that can be; the ones that could
    // not are told together at the end.
    QStringList failed;
    for (const auto& printout : run.statements()) {
        if (!printout->isQualifiedInvoice())
            continue;
        const BillingStatement& s = printout->statement();
        const auto write = [&printout](const QString& path, QString* why) {
            return print::PrintRunner::writePdf(*printout, path, why);
        };
        QString error;
        if (!kept.keepStatement(s.customer.code, s.period.first, s.period.last, s.fingerprint(), s.corrected,
                                write, &error))
            failed << error;
    }
    if (!failed.isEmpty())
        showMessage(slips::InvoiceArchive::keepFailedMessage(failed.join(u'\n')));
}

} // namespace kv::reports
