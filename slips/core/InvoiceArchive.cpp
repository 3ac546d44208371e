#include "slips/core/InvoiceArchive.h"

#include "data/engine/DayNumber.h"
#include "slips/core/SlipPrintData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace kv::slips {

namespace {

constexpr int kMaxVersions = 9999;

QString slipStem(int slipNumber)
{
    return QString::asprintf("%06d", slipNumber);
}

QString statementStem(int customerCode, const QDate& closingDate)
{
    return QString::asprintf("S%06d-", customerCode) + closingDate.toString(QStringLiteral("yyyyMMdd"));
}

std::optional<ArchivedInvoice> readNote(const QString& pdfPath)
{
    static const QRegularExpression slipName(QStringLiteral("^(\\d{6})-(\\d+)\\.pdf$"));
    static const QRegularExpression statementName(QStringLiteral("^S(\\d{6})-(\\d{8})-(\\d+)\\.pdf$"));
    const QString fileName = QFileInfo(pdfPath).fileName();
    ArchivedInvoice a;
    if (const QRegularExpressionMatch m = slipName.match(fileName); m.hasMatch()) {
        a.slipNumber = m.captured(1).toInt();
        a.version = m.captured(2).toInt();
    } else if (const QRegularExpressionMatch m = statementName.match(fileName); m.hasMatch()) {
        a.kind = ArchivedInvoice::Kind::Statement;
        a.customerCode = m.captured(1).toInt();
        a.periodLast = QDate::fromString(m.captured(2), QStringLiteral("yyyyMMdd"));
        a.version = m.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    a.pdfPath = pdfPath;
    QFile note(pdfPath.chopped(4) + QStringLiteral(".txt"));
    // A version whose note is not written yet is still being issued.
    if (!note.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : note.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "customer")
            a.customerCode = value.toInt();
        else if (key == "fingerprint")
            a.fingerprint = QString::fromLatin1(value);
        else if (key == "corrected")
            a.corrected = value == "1";
        else if (key == "issued")
            a.issued = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODate);
        else if (key == "from")
            a.periodFirst = QDate::fromString(QString::fromLatin1(value), Qt::ISODate);
    }
    return a;
}

} // namespace

InvoiceArchive::InvoiceArchive(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
}

QString InvoiceArchive::fingerprintOf(const SlipPrintData& d)
{
    const data::SyaheadRow& s = d.slip;
    QByteArray text;
    const auto add = [&text](const QString& value) { text += value.toUtf8() + '\x1f'; };
    add(data::fromDayNumber(s.m_HatuDate).date().toString(Qt::ISODate));
    for (const int value : {s.m_DenNo, s.m_DenKind, s.m_NyuukoKbnCode, s.m_Km, s.m_BuhiMeiTot,
                            s.m_BuhiNebi, s.m_KouMeiTot, s.m_KouNebi, s.m_BuhiKouZei, s.m_Jibai,
                            s.m_JyuZei, s.m_Insi, s.m_Daiko, s.m_DaikoZeiFlag, s.m_Syo5,
                            s.m_Syo5ZeiFlag, s.m_Syo6, s.m_Syo6ZeiFlag, s.m_SyoZei, s.m_Tot, s.m_Azu,
                            s.m_Seikyu, d.billing.m_KokCode, d.vehicle.m_CarCode})
        add(QString::number(value));
    add(s.m_SyoName5);
    add(s.m_SyoName6);
    for (const auto& row : d.rows) {
        for (const QString& cell : row)
            add(cell);
    }
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

QString InvoiceArchive::yearFolder(int year) const
{
    return m_dataFolder + QLatin1Char('/') + folderName() + QLatin1Char('/') + QString::number(year);
}

std::vector<ArchivedInvoice> InvoiceArchive::versionsIn(int year, const QString& stem) const
{
    std::vector<ArchivedInvoice> found;
    const QDir folder(yearFolder(year));
    for (const QString& name : folder.entryList({stem + QStringLiteral("-*.pdf")}, QDir::Files)) {
        if (std::optional<ArchivedInvoice> a = readNote(folder.filePath(name)))
            found.push_back(*a);
    }
    return found;
}

bool InvoiceArchive::anyDiffers(const std::vector<ArchivedInvoice>& versions, const QString& fingerprint)
{
    return std::any_of(versions.cbegin(), versions.cend(), [&](const ArchivedInvoice& a) {
        return a.corrected || a.fingerprint != fingerprint;
    });
}

bool InvoiceArchive::isCorrected(int slipNumber, int year, const QString& fingerprint) const
{
    return anyDiffers(versionsIn(year, slipStem(slipNumber)), fingerprint);
}

bool InvoiceArchive::isStatementCorrected(int customerCode, const QDate& closingDate,
                                          const QString& fingerprint) const
{
    return anyDiffers(versionsIn(closingDate.year(), statementStem(customerCode, closingDate)), fingerprint);
}

std::optional<ArchivedInvoice> InvoiceArchive::keep(int slipNumber, int year, int customerCode,
                                                    const QString& fingerprint, bool corrected,
                                                    const PdfWriter& write, QString* error) const
{
    ArchivedInvoice made;
    made.slipNumber = slipNumber;
    made.customerCode = customerCode;
    made.fingerprint = fingerprint;
    made.corrected = corrected;
    return keepAs(year, slipStem(slipNumber), std::move(made), write, error);
}

std::optional<ArchivedInvoice> InvoiceArchive::keepStatement(int customerCode, const QDate& first,
                                                             const QDate& closingDate,
                                                             const QString& fingerprint, bool corrected,
                                                             const PdfWriter& write, QString* error) const
{
    ArchivedInvoice made;
    made.kind = ArchivedInvoice::Kind::Statement;
    made.customerCode = customerCode;
    made.fingerprint = fingerprint;
    made.corrected = corrected;
    made.periodFirst = first;
    made.periodLast = closingDate;
    return keepAs(closingDate.year(), statementStem(customerCode, closingDate), std::move(made), write,
                  error);
}

std::optional<ArchivedInvoice> InvoiceArchive::keepAs(int year, const QString& stem, ArchivedInvoice made,
                                                      const PdfWriter& write, QString* error) const
{
    const QString folder = yearFolder(year);
    if (!QDir().mkpath(folder)) {
        *error = folder;
        return std::nullopt;
    }
    for (int version = 1; version <= kMaxVersions; ++version) {
        const QString base = folder + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(version);
        QFile claim(base + QStringLiteral(".pdf"));
        // Creating the file exclusively is the claim: a number another
        // computer took first is passed over.
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (claim.exists())
                continue;
            *error = claim.fileName() + QLatin1Char('\n') + claim.errorString();
            return std::nullopt;
        }
        claim.close();
        // A copy that could not be kept whole gives its number back, so
        // that no empty or unlisted file stays and the versions run on.
        const auto giveBack = [&claim] {
            QFile::remove(claim.fileName());
            return std::nullopt;
        };
        if (!write(claim.fileName(), error))
            return giveBack();
        made.version = version;
        made.issued = QDateTime::currentDateTime();
        made.pdfPath = claim.fileName();
        QSaveFile note(base + QStringLiteral(".txt"));
        if (!note.open(QIODevice::WriteOnly)) {
            *error = note.fileName() + QLatin1Char('\n') + note.errorString();
            return giveBack();
        }
        note.write("customer=" + QByteArray::number(made.customerCode) + '\n');
        note.write("fingerprint=" + made.fingerprint.toLatin1() + '\n');
        note.write(QByteArray("corrected=") + (made.corrected ? "1" : "0") + '\n');
        note.write("issued=" + made.issued.toString(Qt::ISODate).toLatin1() + '\n');
        if (made.periodFirst.isValid())
            note.write("from=" + made.periodFirst.toString(Qt::ISODate).toLatin1() + '\n');
        if (!note.commit()) {
            *error = note.fileName() + QLatin1Char('\n') + note.errorString();
            return giveBack();
        }
        return made;
    }
    *error = folder;
    return std::nullopt;
}

std::vector<ArchivedInvoice>
InvoiceArchive::all(const std::function<bool(const ArchivedInvoice&)>& wanted) const
{
    std::vector<ArchivedInvoice> found;
    const QDir root(m_dataFolder + QLatin1Char('/') + folderName());
    for (const QString& year : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(root.filePath(year));
        for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            std::optional<ArchivedInvoice> a = readNote(folder.filePath(name));
            if (a && wanted(*a))
                found.push_back(*a);
        }
    }
    std::sort(found.begin(), found.end(), [](const ArchivedInvoice& x, const ArchivedInvoice& y) {
        return std::tie(x.issued, x.slipNumber, x.version) < std::tie(y.issued, y.slipNumber, y.version);
    });
    return found;
}

std::vector<ArchivedInvoice> InvoiceArchive::ofSlip(int slipNumber) const
{
    return all([slipNumber](const ArchivedInvoice& a) {
        return a.kind == ArchivedInvoice::Kind::DeliveryNote && a.slipNumber == slipNumber;
    });
}

std::vector<ArchivedInvoice> InvoiceArchive::ofCustomer(int customerCode) const
{
    return all([customerCode](const ArchivedInvoice& a) { return a.customerCode == customerCode; });
}

} // namespace kv::slips
