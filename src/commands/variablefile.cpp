/*
 * Reads, updates and writes variable files of key=value lines, plus the history file paths.
 * writeVariable drives the rest: it makes the book's history folder and turns apostrophes into
 * double quotes, then either deletes the file for a DEL value or decodes the existing bytes by
 * content. It passes the lines through assignVariable, which uses readTable and newValue, and
 * writes them back with writeVariableLines in the encoding the bytes were found in. Sums go
 * through parseVariableNumber and formatVariableNumber, so every stored number has one form. Each
 * failure returns before the file is touched.
 */
#include "commands/variablefile.h"

#include "commands/textfile.h"
#include "commands/texthelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <cmath>
#include <utility>
#include <vector>

namespace sorvek {

namespace {

using VariableTable = std::vector<std::pair<QString, QString>>;

// Splits at the first "=", so "a=b=c" gives key "a" and value "b=c". Text with no "=" becomes both
// key and value, e.g. "apple" gives {"apple", "apple"}, which assignVariable writes back as a bare
// line.
std::pair<QString, QString> splitAssignment(const QString &assignment)
{
    const qsizetype eq = assignment.indexOf(u'=');
    if (eq < 0)
        return {assignment, assignment};
    return {assignment.left(eq), assignment.mid(eq + 1)};
}

VariableTable readTable(const QStringList &lines)
{
    VariableTable table;
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // Lines with no "=" or one at index 0 (e.g. "=5") are left out. Duplicate keys are all
        // kept, in file order.
        if (eq >= 1) // "=" in the first place (or none) is no entry
            table.emplace_back(line.left(eq), line.mid(eq + 1));
    }
    return table;
}

// Nothing when the sum of two numbers is too large for a number.
std::optional<QString> newValue(const QString &stored, const QString &assigned)
{
    // Only a value holding a sign and no double quote is added. Stored "10" with "+5" gives "15",
    // and with "-3" gives "7". A signed value that does not parse, such as "a-b", is stored as
    // given.
    const bool adds = (assigned.contains(u'-') || assigned.contains(u'+')) && !assigned.contains(u'"');
    if (!adds)
        return assigned;
    const std::optional<double> a = parseVariableNumber(assigned);
    const std::optional<double> b = parseVariableNumber(stored);
    if (!a || !b)
        return assigned;
    const double sum = *a + *b;
    // Two finite numbers can still overflow, e.g. 1e308 + 1e308 is infinite, and then the whole
    // assignment is refused.
    if (!std::isfinite(sum))
        return std::nullopt;
    return formatVariableNumber(sum);
}

// The lines in the encoding the file was read in: UTF-8 (with its mark when it had one) and
// UTF-16 stay so; code page 932, plain ASCII and a new file are written in the code page.
WriteResult writeVariableLines(const QString &path, const QStringList &lines, TextEncoding encoding)
{
    // Both go through writeCodePageLines, which also counts the characters written as "?".
    if (encoding == TextEncoding::Ascii || encoding == TextEncoding::CodePage932)
        return writeCodePageLines(path, lines);
    const QStringConverter::Encoding unicode = encoding == TextEncoding::Utf16LE   ? QStringConverter::Utf16LE
                                               : encoding == TextEncoding::Utf16BE ? QStringConverter::Utf16BE
                                                                                   : QStringConverter::Utf8;
    // Plain UTF-8 stays without a mark. Utf8WithBom and both UTF-16 forms have their byte order
    // mark written again.
    QStringEncoder encoder(unicode, encoding == TextEncoding::Utf8 ? QStringConverter::Flag::Default
                                                                   : QStringConverter::Flag::WriteBom);
    QString text;
    // Every line ends in CR LF, the last one included.
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return writeBytesSafely(path, encoder.encode(text));
}

} // namespace

QString defaultHistoryName()
{
    return QStringLiteral("history/history");
}

QString historyFilePath(const QString &bookFolder, const QString &historyName)
{
    // An empty name gives the same file as defaultHistoryName.
    if (historyName.isEmpty())
        return bookFolder + QStringLiteral("/history/history.txt");
    return bookFolder + u'/' + toSlashes(historyName) + QStringLiteral(".txt");
}

QString historyNameFor(const QString &argumentText)
{
    QString name = safeFileName(argumentText);
    // When safeFileName leaves nothing, "NAME" stands in, giving "history/NAME".
    if (name.isEmpty())
        name = QStringLiteral("NAME");
    return QStringLiteral("history/") + name;
}

QString formatVariableNumber(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // 15 significant digits in scientific form: "d.dddddddddddddde+XX".
    const QString sci = QString::number(std::fabs(value), 'e', 14);
    // The digits leave out the point: the one digit before it and the 14 after it. 1234.5 gives
    // "1.23450000000000e+03", which becomes the digits "12345" once the zeros are trimmed, with
    // exponent 3.
    const qsizetype e = sci.indexOf(u'e');
    QString digits = sci.left(1) + sci.mid(2, e - 2);
    const int exponent = sci.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString text;
    // 1e20 has exponent 20 and gives "1E20". 0.00012 has exponent -4, so it takes the last branch:
    // "0." + "000" + "12" = "0.00012".
    if (exponent >= 15 || exponent < -5) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        // Whole numbers are padded out: 5000 has digits "5" and exponent 3, which gives "5000"
        // with no point.
        while (digits.size() <= exponent)
            digits += u'0';
        text = digits.left(exponent + 1);
        if (digits.size() > exponent + 1)
            text += u'.' + digits.mid(exponent + 1);
    } else {
        text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    }
    return value < 0 ? u'-' + text : text;
}

std::optional<double> parseVariableNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok); // C locale, blanks around allowed
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QStringList> assignVariable(const QStringList &lines, const QString &assignment)
{
    const auto [key, value] = splitAssignment(assignment);
    VariableTable table = readTable(lines);
    bool matched = false;
    // Every line with the key is updated, not just the first. One sum that overflows fails the
    // whole call.
    for (auto &[storedKey, storedValue] : table) {
        if (storedKey == key) {
            const std::optional<QString> sum = newValue(storedValue, value);
            if (!sum)
                return std::nullopt;
            storedValue = *sum;
            matched = true;
        }
    }
    if (!matched)
        table.emplace_back(key, value);
    QStringList out;
    for (const auto &[k, v] : table)
        out.append(k == v ? v : k + u'=' + v);
    return out;
}

VariableWriteResult writeVariable(const QString &bookFolder, const QString &filePath,
                                  const QString &assignment)
{
    // Runs on every call, even for DEL. Its result is not checked here.
    makeFolderSafely(QDir(bookFolder).filePath(QStringLiteral("history")), FolderSteps::All);
    QString text = assignment;
    text.replace(u'\'', u'"');
    // The test runs after the quotes are swapped, and "DEL" anywhere in the value counts, so
    // "x=DELETE" also deletes the file.
    if (splitAssignment(text).second.contains(QStringLiteral("DEL"))) {
        if (const WriteResult removed = removeFileSafely(filePath); !removed)
            return {VariableWriteResult::Outcome::WriteFailed,
                    QStringLiteral("変数ファイルを削除できません: ") + removed.error};
        return {VariableWriteResult::Outcome::Deleted, {}};
    }
    QStringList lines;
    TextEncoding encoding = TextEncoding::CodePage932;
    // A missing file keeps the empty lines and code page 932, so the assignment becomes its only
    // line.
    if (QFileInfo::exists(filePath)) {
        // Read by what the bytes are, as memos are: an editor elsewhere may have saved it as UTF-8.
        const BookFileRead read = readBookFile(filePath, BookFileKind::VariableFile);
        const TextByContent content = decodeTextByContent(read.bytes);
        // The bytes are decoded before the read is checked. A failed read reports its own message;
        // a read that decodes with faults reports the path with a charset note.
        if (!read || !content.clean)
            return {VariableWriteResult::Outcome::ReadFailed,
                    QStringLiteral("変数ファイルを読めません (そのままです): ")
                        + (read ? filePath + QStringLiteral(" (文字コードが読み取れません)") : read.message)};
        lines = splitLines(content.text);
        encoding = content.encoding;
    }
    const std::optional<QStringList> assigned = assignVariable(lines, text);
    if (!assigned)
        return {VariableWriteResult::Outcome::BadNumber,
                QStringLiteral("数が大きすぎて足せません: ") + text + QStringLiteral("。変数ファイルはそのままです。")};
    const WriteResult written = writeVariableLines(filePath, *assigned, encoding);
    if (!written)
        return {VariableWriteResult::Outcome::WriteFailed,
                QStringLiteral("変数ファイルを保存できません: ") + written.error};
    // Passes on how many characters became "?" when written in code page 932.
    return {VariableWriteResult::Outcome::Written, {}, written.unmappable};
}

} // namespace sorvek
