/*
 * Pure string rules for the editor window: editing attributes of HTML start tags, building IMG,
 * heading and paragraph tags, picking layouts from tags, and deriving names and paths.
 * setTagAttribute is the core. placeImage and pictureTagForSave call it once per attribute, each
 * call taking the tag the previous one returned, so a later attribute sees the earlier ones
 * already written. findAttribute and endOfValue find the span an attribute occupies, while tagSrc
 * and imageLayoutsForTags read tags back. No state is kept between calls.
 */
#include "editor/editortext.h"

#include "commands/texthelpers.h"

namespace sorvek::editortext {

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kClose = QLatin1Char('>');

// Strips only trailing spaces, not tabs or line breaks, so "<P  " becomes "<P".
QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// These four characters separate attributes; they both confirm where an attribute starts and end
// an unquoted value.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The attribute name where it stands as an attribute: after a blank and before "=". A bare text
// search would also hit a picture named "width.png" and tear the tag apart.
qsizetype findAttribute(const QString &tag, const QString &name)
{
    const QString withEquals = name + QLatin1Char('=');
    // Every hit of "name=" is tested, and a hit at 0 is never taken. The search is case-sensitive,
    // so "WIDTH=" is not found for "width". In <IMG data-width="1" width="3"> the first hit
    // follows "-" and is skipped; the second follows a blank and is returned.
    for (qsizetype at = tag.indexOf(withEquals); at >= 0; at = tag.indexOf(withEquals, at + 1)) {
        if (at > 0 && isBlank(tag.at(at - 1)))
            return at;
    }
    return -1;
}

// Where the text after an attribute's value begins: after its closing quote, or for an unquoted
// value at the next blank or ">".
qsizetype endOfValue(const QString &tag, qsizetype valueStart)
{
    // With no closing quote the value runs to the next ">" (kept in the tail) or to the tag's end,
    // so width="12> yields the position of ">".
    if (valueStart < tag.size() && tag.at(valueStart) == kQuote) {
        const qsizetype closing = tag.indexOf(kQuote, valueStart + 1);
        if (closing >= 0)
            return closing + 1;
        const qsizetype gt = tag.indexOf(kClose, valueStart);
        return gt >= 0 ? gt : tag.size();
    }
    // For width=370 height="300" the value "370" ends at the blank, which stays in the tail.
    qsizetype end = valueStart;
    while (end < tag.size() && !isBlank(tag.at(end)) && tag.at(end) != kClose)
        ++end;
    return end;
}

// None falls to the default and writes "center", as Centre does.
QString alignWord(PicturePlace place)
{
    switch (place) {
    case PicturePlace::Left:
        return QStringLiteral("left");
    case PicturePlace::Right:
        return QStringLiteral("right");
    default:
        return QStringLiteral("center");
    }
}

// quoted("width", "370") gives width="370"; the value is inserted as given.
QString quoted(const QString &name, const QString &value)
{
    return name + QStringLiteral("=\"") + value + kQuote;
}

// An empty paragraphAlign removes the paragraph's align through setTagAttribute's empty-attr rule.
// The IMG tag then gets align, width and height in that order. If the content has no ">", the
// first call returns "", and every later call on "" returns "" as well.
ImageTags placeImage(const ImageTags &tags, const QString &paragraphAlign, PicturePlace place,
                     const QString &width, const QString &height)
{
    ImageTags result;
    result.paragraphTag = setTagAttribute(tags.paragraphTag, paragraphAlign);
    QString content = setTagAttribute(tags.content, quoted(QStringLiteral("align"), alignWord(place)));
    content = setTagAttribute(content, quoted(QStringLiteral("width"), width));
    result.content = setTagAttribute(content, quoted(QStringLiteral("height"), height));
    return result;
}

} // namespace

QString setTagAttribute(const QString &tag, const QString &attr)
{
    // Only text before the first ">" counts as the start tag. Attributes are replaced there, or
    // appended just before it.
    const qsizetype gt = tag.indexOf(kClose);
    if (gt < 0)
        return QString();
    // The search here ignores case and looks only in the head. For example, <P align="center">
    // gives "<P" + ">" = <P>.
    if (attr.isEmpty()) {
        QString head = tag.left(gt);
        const qsizetype align = head.indexOf(QStringLiteral("align="), 0, Qt::CaseInsensitive);
        if (align >= 0)
            head.truncate(align);
        return trimmedRight(head) + tag.mid(gt);
    }
    // An attr without "=" (or without a name) names no attribute: the tag stays.
    const qsizetype eq = attr.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return tag;
    const QString name = attr.left(eq);
    const QString value = attr.mid(eq + 1);
    QString head;
    QString tail;
    const qsizetype at = findAttribute(tag, name);
    // When the attribute is found, head stops just before its name and tail starts after its old
    // value, so the new value is written in the same place. Otherwise it is appended after the
    // trimmed head with one blank. For example, <IMG src="a.bmp"> with width="370" gives <IMG
    // src="a.bmp" width="370">.
    if (at >= 0) {
        head = tag.left(at);
        tail = tag.mid(endOfValue(tag, at + name.size() + 1));
    } else {
        head = trimmedRight(tag.left(gt)) + QLatin1Char(' ');
        tail = tag.mid(gt);
    }
    // On removal the blank before the attribute stays in head: <IMG a="1" width="3"> becomes <IMG
    // a="1" >.
    if (value == QStringLiteral("\"\""))
        return head + tail;
    return head + name + QLatin1Char('=') + value + tail;
}

QString tagSrc(const QString &tag)
{
    const qsizetype at = tag.indexOf(QStringLiteral("src="), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    // 4 is the length of "src=". When src= ends the tag, valueStart equals size and the quoted
    // path finds no quote, giving "".
    const qsizetype valueStart = at + 4;
    if (valueStart < tag.size() && tag.at(valueStart) != kQuote) {
        // An unquoted value (pages from elsewhere) ends at a blank or ">".
        return tag.mid(valueStart, endOfValue(tag, valueStart) - valueStart);
    }
    const qsizetype closing = tag.indexOf(kQuote, valueStart + 1);
    if (closing < 0)
        return QString();
    return tag.mid(valueStart + 1, closing - valueStart - 1);
}

QString defaultImageName(const QString &pagePath)
{
    // For "03_garden.html" the base is "03_garden" and the name is "garden.bmp". For "abc_.html"
    // nothing follows "_", so the result is "abc_.bmp". A name with no dot keeps its whole text.
    const QString fileName = urlFileName(pagePath);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? fileName.left(dot) : fileName;
    QString name = base;
    const qsizetype underscore = base.indexOf(QLatin1Char('_'));
    if (underscore >= 0)
        name = base.mid(underscore + 1);
    if (name.isEmpty())
        name = base;
    return name + QStringLiteral(".bmp");
}

TagAlignment tagAlignment(const QString &tag)
{
    // Each word is matched anywhere in the lowered text, values included, so one tag can set
    // several flags.
    const QString lower = tag.toLower();
    return {lower.contains(QStringLiteral("left")), lower.contains(QStringLiteral("center")),
            lower.contains(QStringLiteral("right"))};
}

PicturePlace picturePlaceForMode(int panelMode)
{
    // Modes 0 and 1, and any negative mode, give Centre; 2 gives Left; every value above 2 gives
    // Right.
    if (panelMode < 2)
        return PicturePlace::Centre;
    return panelMode == 2 ? PicturePlace::Left : PicturePlace::Right;
}

QString pictureTag(const QString &name, const QString &width, const QString &height, PicturePlace place,
                   bool spacing)
{
    const QString spacingText = spacing ? QStringLiteral(" vspace=\"4\" hspace=\"4\"") : QString();
    // pictureTag("a.bmp", "370", "300", Left, false) gives <IMG src="a.bmp" width="370"
    // height="300" align="left">.
    return QStringLiteral("<IMG src=\"") + name + QStringLiteral("\" width=\"") + width + QStringLiteral("\" height=\"")
           + height + kQuote + spacingText + QStringLiteral(" align=\"") + alignWord(place) + QStringLiteral("\">");
}

QString defaultPictureTag(const QString &name)
{
    return pictureTag(name, QStringLiteral("740"), QStringLiteral("600"), PicturePlace::Centre, true);
}

ImageTags tagsForLayout(LayoutMode mode, const ImageTags &tags)
{
    switch (mode) {
    case LayoutMode::TextOnly:
        return {};
    case LayoutMode::Table:
        return tags;
    case LayoutMode::ImageCentre:
        return placeImage(tags, quoted(QStringLiteral("align"), QStringLiteral("center")), PicturePlace::Centre,
                          QStringLiteral("740"), QStringLiteral("600"));
    case LayoutMode::ImageLeft:
        return placeImage(tags, QString(), PicturePlace::Left, QStringLiteral("370"), QStringLiteral("300"));
    case LayoutMode::ImageRight:
        return placeImage(tags, QString(), PicturePlace::Right, QStringLiteral("370"), QStringLiteral("300"));
    }
    // Reached only for a value outside the enum; the tags come back unchanged.
    return tags;
}

QList<LayoutMode> imageLayoutsForTags(const ImageTags &tags)
{
    const QString content = tags.content.toLower();
    QList<LayoutMode> layouts;
    // Each quoted word is tested on its own, so one IMG tag can yield up to three layouts, always
    // in the order left, centre, right.
    if (content.contains(QStringLiteral("\"left\"")))
        layouts.append(LayoutMode::ImageLeft);
    if (content.contains(QStringLiteral("\"center\"")))
        layouts.append(LayoutMode::ImageCentre);
    if (content.contains(QStringLiteral("\"right\"")))
        layouts.append(LayoutMode::ImageRight);
    // The fallback applies only when no word matched, the IMG tag has a src, and the paragraph tag
    // contains "center".
    if (layouts.isEmpty() && !tagSrc(tags.content).isEmpty() && tagAlignment(tags.paragraphTag).center)
        layouts.append(LayoutMode::ImageCentre);
    return layouts;
}

QString pictureTagForSave(const QString &content, bool sizeKnown, const QString &width, const QString &height)
{
    QString tag = content;
    for (const auto &[name, value] : {std::pair{QStringLiteral("width"), width}, std::pair{QStringLiteral("height"), height}}) {
        // Removing an attribute the tag does not have leaves the tag as it is.
        if (sizeKnown || findAttribute(tag, name) >= 0)
            tag = setTagAttribute(tag, quoted(name, sizeKnown ? value : QString()));
    }
    return tag;
}

QString pictureNameInFolder(const QString &path, const QString &folder)
{
    // The length check keeps the result non-empty: a path equal to the folder falls back to its
    // file name. The prefix test is case-sensitive.
    if (!folder.isEmpty() && path.startsWith(folder) && path.size() > folder.size())
        return path.mid(folder.size());
    return urlFileName(path);
}

QString linkTargetForFile(const QString &path, const QString &folder)
{
    // Only a leading folder makes the path relative; the folder's text elsewhere in a path says nothing.
    if (!folder.isEmpty() && path.startsWith(folder))
        return path.mid(folder.size());
    return path;
}

QString headingStartTag(int level, const QString &align)
{
    // headingStartTag(2, "left") gives <H2 align="left">.
    return QStringLiteral("<H") + QString::number(level) + QLatin1Char(' ') + alignAttribute(align) + kClose;
}

QString paragraphStartTag(const QString &align)
{
    return QStringLiteral("<P ") + alignAttribute(align) + kClose;
}

QString alignAttribute(const QString &align)
{
    return quoted(QStringLiteral("align"), align);
}

QString textAlignForTable(const QString &tableAlign)
{
    // Only "right" changes; "left", "center" and any other value pass through.
    return tableAlign == QStringLiteral("right") ? QStringLiteral("left") : tableAlign;
}

QString wrapSelection(Wrapping wrapping, const QString &selected)
{
    switch (wrapping) {
    case Wrapping::Red:
        return QStringLiteral("<font color=\"#ff0000\">") + selected + QStringLiteral("</font>");
    case Wrapping::Strong:
        return QStringLiteral("<strong>") + selected + QStringLiteral("</strong>");
    case Wrapping::Underline:
        return QStringLiteral("<u>") + selected + QStringLiteral("</u>");
    }
    // Reached only for a value outside the enum; the selection comes back unwrapped.
    return selected;
}

QString linkAroundSelection(const QString &selected, const QString &href)
{
    return QStringLiteral("<A href=\"") + href + QStringLiteral("\">") + selected + QStringLiteral("</A>");
}

QString memoFilePath(const QString &caption, const QString &folder)
{
    const QString captionFolder = folderPart(caption);
    return (captionFolder.isEmpty() ? folder : captionFolder) + QStringLiteral("Edit.txt");
}

QString withDefaultPageSuffix(const QString &path)
{
    // An empty path stays empty. Any dot in the urlFileName part keeps the path unchanged.
    if (path.isEmpty() || urlFileName(path).contains(QLatin1Char('.')))
        return path;
    return path + QStringLiteral(".html");
}

int sizeFieldValue(const QString &text)
{
    bool ok = false;
    // " 12 " gives 12; "-5", "12px" and a number beyond int's range all give 0.
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? value : 0;
}

QString memoTextForField(const QString &pageText)
{
    QString text = pageText;
    // CR LF is replaced first; otherwise each pair would become two "\n". Any lone CR then becomes
    // "\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString memoTextForPage(const QString &fieldText)
{
    QString text = fieldText;
    // After memoTextForField the text holds no "\r", so each "\n" turns back into a single CR LF.
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString guessedEncodingQuestion(const QString &encoding)
{
    return QStringLiteral("このページには文字コードの指定がありません。%1 として読み込みましたが、確かではありません。\n"
                          "保存すると、この読み方のまま UTF-8 で書き直します。文字が正しく表示されているときだけ保存してください。\n"
                          "保存しますか？")
        .arg(encoding);
}

} // namespace sorvek::editortext
