#include "reports/core/BillingStatement.h"

#include "data/engine/DayNumber.h"
#include "data/engine/ReadSnapshot.h"
#include "data/tables/DaoRecordsets.h"
#include "data/tables/DataStore.h"

#include <QCryptographicHash>
#include <QHash>

namespace kv::reports {

QString BillingStatement::fingerprint() const
{
    QByteArray text;
    const auto add = [&text](const QString& value) { text += value.toUtf8() + '\x1f'; };
    const auto number = [&add](qint64 value) { add(QString::number(value)); };
    add(period.first.toString(Qt::ISODate));
    add(period.last.toString(Qt::ISODate));
    number(customer.code);
    add(recipient.m_UserName1);
    add(recipient.m_UserName2);
    add(recipient.m_UserJyu1);
    add(recipient.m_UserJyu2);
    for (const qint64 value : {figures.carryOver, figures.receipts, figures.periodAmount, figures.billingAmount})
        number(value);
    for (const StatementLine& line : lines) {
        add(line.date.toString(Qt::ISODate));
        add(line.text);
        for (const qint64 value : {qint64(line.slipNumber), line.amount, line.tax, line.received,
                                   line.byRate.taxable, line.byRate.tax, line.byRate.nonTaxable,
                                   line.byRate.outOfScope})
            number(value);
    }
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

namespace BillingStatementSource {

StatementLine lineOf(const data::ToriJnlRow& row, const data::SyaheadRow* slip, const QString& category)
{
    StatementLine line;
    line.date = data::fromDayNumber(row.m_Date).date();
    line.slipNumber = row.m_DenFlag == 1 ? row.m_DenNo : 0;
    line.text = category;
    if (line.slipNumber == 0 && !row.m_Tekiyo.isEmpty())
        line.text += (line.text.isEmpty() ? QString() : QStringLiteral(" ")) + row.m_Tekiyo;
    line.received = qint64(row.m_Nyu) + row.m_NyuCho;
    // What the billing list counts as sold, so that the lines add up to its
    // period amount whatever the row's other columns say.
    const qint64 sold = BillingRule::saleAmount(row);
    if (row.m_ToriKbn == 2)
        return line;
    slips::InvoiceAmounts rated;
    if (slip)
        rated = slips::InvoiceAmounts::of(*slip);
    if (!slip || rated.taxable + rated.tax + rated.nonTaxable + rated.outOfScope != sold) {
        // A typed sale, or a slip changed since it was posted: the ledger's
        // columns, what is neither taxable nor tax being the costs outside
        // the tax (非課諸費).
        rated = {};
        rated.taxable = qint64(row.m_Buhin) + row.m_Koutin + row.m_Sonota + row.m_KaSyohi;
        rated.tax = qint64(row.m_Zei) + row.m_SyoZei;
        rated.nonTaxable = sold - rated.taxable - rated.tax;
    }
    line.byRate = rated;
    line.tax = rated.tax;
    line.amount = sold - rated.tax;
    return line;
}

StatementsOutcome make(data::DataStore& store, BillingRequest request)
{
    StatementsOutcome outcome;
    request.keepTransactions = true;
    BillingOutcome billed = BillingStatements::run(store, request);
    if (!billed.ok) {
        outcome.message = billed.message;
        return outcome;
    }
    data::Connection& connection = store.mainConnection();
    data::ReadSnapshot snapshot(connection);

    QHash<int, QString> categories;
    CDaoNyuukoKbnSet kinds(connection);
    if (!kinds.Open()) {
        outcome.message = kinds.lastError().description;
        return outcome;
    }
    for (; !kinds.IsEOF(); kinds.MoveNext()) {
        if (!categories.contains(kinds.m_NyuukoKbnCode))
            categories.insert(kinds.m_NyuukoKbnCode, kinds.m_NyuukoKbn);
    }

    CDaoKokSet customers(connection);
    CDaoSyaHeadSet slips(connection);
    for (CustomerBilling& billing : billed.customers) {
        BillingStatement statement;
        statement.customer = billing.customer;
        statement.period = request.period;
        statement.figures = billing.figures;
        if (!customers.OpenWhere(QStringLiteral("KokCode = %1").arg(billing.customer.code))) {
            outcome.message = customers.lastError().description;
            return outcome;
        }
        if (!customers.IsEOF())
            statement.recipient = customers.row();
        for (const data::ToriJnlRow& row : billing.transactions) {
            std::optional<data::SyaheadRow> slip;
            if (row.m_DenFlag == 1 && row.m_DenNo != 0) {
                if (!slips.OpenWhere(QStringLiteral("DenNo = %1").arg(row.m_DenNo))) {
                    outcome.message = slips.lastError().description;
                    return outcome;
                }
                if (!slips.IsEOF())
                    slip = slips.row();
            }
            statement.lines.push_back(
                lineOf(row, slip ? &*slip : nullptr, categories.value(row.m_NyuukoKbnCode)));
            statement.totals += statement.lines.back().byRate;
        }
        outcome.statements.push_back(std::move(statement));
    }
    outcome.ok = true;
    return outcome;
}

} // namespace BillingStatementSource

} // namespace kv::reports
