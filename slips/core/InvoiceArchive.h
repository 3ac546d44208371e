#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kv::slips {

struct SlipPrintData;

// One issued invoice kept in the archive: a delivery note, or a billing
// statement of a customer's period.
struct ArchivedInvoice {
    enum class Kind { DeliveryNote, Statement };

    Kind kind = Kind::DeliveryNote;
    int slipNumber = 0; // 0 for a statement
    int version = 0; // 1.. per slip and year, per statement and closing date
    int customerCode = 0;
    bool corrected = false;
    QString fingerprint;
    QDateTime issued;
    QString pdfPath;
    // A statement's period, its closing date last.
    QDate periodFirst;
    QDate periodLast;
};

// The copies of issued invoices, kept in the data folder as
// "Invoice/<year>/<slip number>-<n>.pdf", a billing statement as
// "Invoice/<year>/S<customer>-<closing date>-<n>.pdf", beside a small text
// of what they were made from. A version is never overwritten: each computer claims the
// next free number by creating the file exclusively, so two computers
// printing the same slip at once keep both copies under their own numbers.
class InvoiceArchive {
public:
    using PdfWriter = std::function<bool(const QString& path, QString* error)>;

    explicit InvoiceArchive(QString dataFolder);

    static QString folderName() { return QStringLiteral("Invoice"); }
    // Shown with keep's reason when a copy could not be kept.
    static QString keepFailedMessage(const QString& reason)
    {
        return QStringLiteral("発行した請求書の控えを保存できません！\n%1").arg(reason);
    }
    // What a printed slip shows, without the time of day of its recording,
    // so that a changed slip can be told from one printed again.
    static QString fingerprintOf(const SlipPrintData& data);

    // True when a version of the slip was issued from other figures: from
    // then on it prints as corrected.
    bool isCorrected(int slipNumber, int year, const QString& fingerprint) const;

    // Claims the next version, has the PDF written into it and notes what it
    // was made from; nullopt with the reason in *error.
    std::optional<ArchivedInvoice> keep(int slipNumber, int year, int customerCode,
                                        const QString& fingerprint, bool corrected,
                                        const PdfWriter& write, QString* error) const;

    // The same for a customer's billing statement of a period, kept in
    // the year of its closing date.
    bool isStatementCorrected(int customerCode, const QDate& closingDate,
                              const QString& fingerprint) const;
    std::optional<ArchivedInvoice> keepStatement(int customerCode, const QDate& first,
                                                 const QDate& closingDate, const QString& fingerprint,
                                                 bool corrected, const PdfWriter& write,
                                                 QString* error) const;

    // Oldest first. A slip's delivery notes; a customer's delivery notes and
    // statements.
    std::vector<ArchivedInvoice> ofSlip(int slipNumber) const;
    std::vector<ArchivedInvoice> ofCustomer(int customerCode) const;

private:
    std::vector<ArchivedInvoice> all(const std::function<bool(const ArchivedInvoice&)>& wanted) const;
    std::vector<ArchivedInvoice> versionsIn(int year, const QString& stem) const;
    static bool anyDiffers(const std::vector<ArchivedInvoice>& versions, const QString& fingerprint);
    // Claims "<stem>-<n>.pdf" in the year's folder for the next free n.
    std::optional<ArchivedInvoice> keepAs(int year, const QString& stem, ArchivedInvoice made,
                                          const PdfWriter& write, QString* error) const;
    QString yearFolder(int year) const;

    QString m_dataFolder;
};

} // namespace kv::slips
