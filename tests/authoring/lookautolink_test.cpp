// LOOK auto-links: title words linked outside links, tags, attribute values and the head;
// existing links unwrapped first; damaged pages end without harm.
#include "authoring/lookautolink.h"

#include "testutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sorvek;
using namespace Qt::StringLiterals;

namespace {

// Builds the exact markup a LOOK link is expected to have: an upper case A tag, an href of "/$LOOK
// " followed by the word, and the word again as link text. Every expected result below is built
// with it, so outputs are compared character for character.
QString link(const QString &word)
{
    return u"<A href=\"/$LOOK "_s + word + u"\">"_s + word + u"</A>"_s;
}

// One row of linkTitleWords: words are the title words to link, text is the input and linked is
// the whole expected output. The name becomes the gtest case name through the lambda at
// instantiation.
struct LinkCase {
    const char *name;
    QStringList words;
    QString text;
    QString linked;
};

class WordRule : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WordRule, LinksPlainTextOnly)
{
    EXPECT_EQ(linkTitleWords(GetParam().text, GetParam().words), GetParam().linked);
}

// The rows show the rules. A match ignores case and writes the title's spelling, so LEAF becomes a
// link reading Leaf. Words in attribute values, in tag names and inside an existing A element stay
// as they are. A tag cut off at the end ("<IMG alt=葉") counts as text, so its word is linked. An
// end tag without ">" leaves the link open, so nothing after it is linked. A plain word standing
// before an existing link that holds it stays plain; only the one after the link is linked. With
// りんご listed before ringo, only the ringo after りんご is linked.
INSTANTIATE_TEST_SUITE_P(
    Look, WordRule,
    ::testing::Values(
        LinkCase{"PlainText", {u"葉"_s}, u"<P>緑の葉です</P>"_s, u"<P>緑の"_s + link(u"葉"_s) + u"です</P>"_s},
        LinkCase{"EveryOccurrence", {u"葉"_s}, u"葉と葉"_s, link(u"葉"_s) + u"と"_s + link(u"葉"_s)},
        LinkCase{"OtherCaseTakesTitleLetters", {u"Leaf"_s}, u"<P>a LEAF</P>"_s, u"<P>a "_s + link(u"Leaf"_s) + u"</P>"_s},
        LinkCase{"AltTextIsAnAttribute", {u"葉"_s}, u"<IMG alt=\"葉\" src=\"a.png\">"_s,
                 u"<IMG alt=\"葉\" src=\"a.png\">"_s},
        LinkCase{"InsideATag", {u"FONT"_s}, u"<FONT size=3>x</FONT>"_s, u"<FONT size=3>x</FONT>"_s},
        LinkCase{"InsideAnotherLink", {u"葉"_s}, u"<A HREF=\"x.html\">葉</A>"_s, u"<A HREF=\"x.html\">葉</A>"_s},
        LinkCase{"AfterALink", {u"葉"_s}, u"<A HREF=\"x.html\">木</A>葉<B>"_s,
                 u"<A HREF=\"x.html\">木</A>"_s + link(u"葉"_s) + u"<B>"_s},
        LinkCase{"PlainBeforeALinkHoldingItStays", {u"葉"_s}, u"葉<A HREF=\"x\">葉</A>葉."_s,
                 u"葉<A HREF=\"x\">葉</A>"_s + link(u"葉"_s) + u"."_s},
        LinkCase{"HeadingKeepsItsTags", {u"葉"_s}, u"<H1>葉</H1>"_s, u"<H1>"_s + link(u"葉"_s) + u"</H1>"_s},
        LinkCase{"QuoteInPlainTextAtTheEnd", {u"葉"_s}, u"葉 \"x"_s, link(u"葉"_s) + u" \"x"_s},
        LinkCase{"TagCutOffAtTheEnd", {u"葉"_s}, u"<IMG alt=葉"_s, link(u"葉"_s).prepend(u"<IMG alt="_s)},
        LinkCase{"LinkWithoutEnd", {u"葉"_s}, u"<A HREF=\"x\">葉</A"_s, u"<A HREF=\"x\">葉</A"_s},
        LinkCase{"LaterWordLooksAfterTheEarlier", {u"りんご"_s, u"ringo"_s}, u"ringo りんご ringo"_s,
                 u"ringo "_s + link(u"りんご"_s) + u" "_s + link(u"ringo"_s)},
        LinkCase{"NoOccurrenceKeepsText", {u"茎"_s}, u"<P>葉</P>"_s, u"<P>葉</P>"_s}),
    [](const auto &row) { return std::string(row.param.name); });

// Expected result of lookTitleWords: title is a page title as written, words the list in order.
struct WordsCase {
    const char *name;
    QString title;
    QStringList words;
};

class TitleWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(TitleWords, AreTheWordsTheLookCommandFinds)
{
    EXPECT_EQ(lookTitleWords(GetParam().title), GetParam().words);
}

// From these rows: the first '#' splits caption from line, and a later '#' stays in the word.
// Slashes also split, and empty pieces are dropped. '<' and '>' become entities. Text from '?' on
// is a hint and is dropped, any '#' in it too. A leading quoted glyph or mark is dropped, and so
// is everything up to a lone quote. Blanks around words go, and blanks alone give no word.
INSTANTIATE_TEST_SUITE_P(
    Look, TitleWords,
    ::testing::Values(WordsCase{"CaptionAndLine", u"caption#line"_s, {u"caption"_s, u"line"_s}},
                      WordsCase{"Slashes", u"a/b//c"_s, {u"a"_s, u"b"_s, u"c"_s}},
                      WordsCase{"SecondHashStays", u"a#b#c"_s, {u"a"_s, u"b#c"_s}},
                      WordsCase{"Angles", u"x<y>"_s, {u"x&lt;y&gt;"_s}},
                      WordsCase{"Empty", QString(), {}},
                      WordsCase{"OnlySeparators", u"#/"_s, {}},
                      // The words are those the LOOK command finds the page by: a marked or
                      // glyph-bearing caption and a line followed by a hint are still linked.
                      WordsCase{"HintIsNoPartOfTheLastWord", u"きせつ#春夏秋冬?四つのきせつ"_s, {u"きせつ"_s, u"春夏秋冬"_s}},
                      WordsCase{"MarkIsNoPartOfTheCaption", u"\"!\"きせつ#春夏秋冬"_s, {u"きせつ"_s, u"春夏秋冬"_s}},
                      WordsCase{"GlyphIsNoPartOfTheCaption", u"\"neko.png\"どうぶつ"_s, {u"どうぶつ"_s}},
                      WordsCase{"OnlyAHint", u"?ヒント"_s, {}},
                      WordsCase{"LoneQuoteTakesWhatStandsBeforeIt", u"ab\"cd#e"_s, {u"cd"_s, u"e"_s}},
                      WordsCase{"HashInTheHintGoesWithIt", u"a?b#c"_s, {u"a"_s}},
                      WordsCase{"BlanksAroundTheWordsGo", u"\"neko.png\" どうぶつ # ねこ ?ヒント"_s, {u"どうぶつ"_s, u"ねこ"_s}},
                      WordsCase{"BlanksOnlyAreNoWord", u"  "_s, {}}),
    [](const auto &row) { return std::string(row.param.name); });

// One row of unwrapLookLinks: text is the input, unwrapped the expected output with LOOK links
// reduced to their content.
struct UnwrapCase {
    const char *name;
    QString text;
    QString unwrapped;
};

class Unwrap : public ::testing::TestWithParam<UnwrapCase> {};

TEST_P(Unwrap, LookLinksOnly)
{
    EXPECT_EQ(unwrapLookLinks(GetParam().text), GetParam().unwrapped);
}

// The href is matched in any case. Links to pages and to other "/$" commands stay. A LOOK start
// tag with no end tag still goes and keeps its text. A start tag cut off before its '>' stays as
// text. Nested LOOK start tags both go, and so do their two end tags.
INSTANTIATE_TEST_SUITE_P(
    Look, Unwrap,
    ::testing::Values(UnwrapCase{"Written", u"a"_s + link(u"葉"_s) + u"b"_s, u"a葉b"_s},
                      UnwrapCase{"AnyCase", u"<a href=\"/$look x\">X</a>!"_s, u"X!"_s},
                      UnwrapCase{"OtherLinksStay", u"<A HREF=\"p.html\">p</A>"_s, u"<A HREF=\"p.html\">p</A>"_s},
                      UnwrapCase{"CommandLinkStays", u"<A HREF=\"/$NEXT\">n</A>"_s, u"<A HREF=\"/$NEXT\">n</A>"_s},
                      UnwrapCase{"NoEndTag", u"<A HREF=\"/$LOOK x\">x"_s, u"x"_s},
                      UnwrapCase{"StartTagCutOff", u"a<A HREF=\"/$LOOK x"_s, u"a<A HREF=\"/$LOOK x"_s},
                      UnwrapCase{"NestedStartTags", u"<A HREF=\"/$LOOK a\"><A HREF=\"/$LOOK b\">b</A></A>"_s, u"b"_s}),
    [](const auto &row) { return std::string(row.param.name); });

// page() wraps a body in a head whose TITLE and META both hold 葉. If anything were linked in the
// head, the expected page would differ.
class AutoLink : public ::testing::Test {
protected:
    QString page(const QString &body) const
    {
        return u"<HTML><HEAD><TITLE>葉っぱ</TITLE><META name=\"葉\"></HEAD><BODY>"_s + body + u"</BODY></HTML>"_s;
    }
    // Appends to relativePaths and titles together, so entry i of one list stays paired with entry
    // i of the other.
    void add(const QString &path, const QString &title)
    {
        index.relativePaths.append(path);
        index.titles.append(title);
    }

    // The own page is /book/sub/1010_self.html, under the folder /book. Both lists start empty and
    // each test fills them with add.
    LookTitleIndex index{u"/book"_s, u"/book/sub/1010_self.html"_s, {}, {}};
};

// 本文 is the own page's title and stays unlinked in the body. 葉 from a.html is linked in the body
// only, not in the TITLE or META.
TEST_F(AutoLink, HeadAndOwnTitleStayUnlinked)
{
    add(u"a.html"_s, u"葉"_s);
    add(u"sub/1010_self.html"_s, u"本文"_s);
    const QString linked = lookAutoLink(LookLinkMode::Add, page(u"本文の葉"_s), index);
    EXPECT_EQ(linked, page(u"本文の"_s + link(u"葉"_s)));
}

// SUB/1010_Self.HTML names the own page in another case, so its title 本文 is not linked.
// sub/1010_self.htm differs in its extension, so its title 葉 is linked.
TEST_F(AutoLink, OwnPageIsKnownByItsPathInAnyCase)
{
    add(u"sub/1010_self.htm"_s, u"葉"_s);
    add(u"SUB/1010_Self.HTML"_s, u"本文"_s);
    const QString linked = lookAutoLink(LookLinkMode::Add, page(u"本文の葉"_s), index);
    EXPECT_EQ(linked, page(u"本文の"_s + link(u"葉"_s)));
}

// The second run over an already linked page must give the same text back, so existing LOOK links
// are not doubled.
TEST_F(AutoLink, AddingTwiceEqualsAddingOnce)
{
    add(u"a.html"_s, u"葉"_s);
    add(u"b.html"_s, u"緑の葉"_s);
    const QString once = lookAutoLink(LookLinkMode::Add, page(u"緑の葉と葉"_s), index);
    EXPECT_EQ(lookAutoLink(LookLinkMode::Add, once, index), once);
}

// Entries are taken from the end, so b.html's 緑の葉 is linked first. The 葉 of a.html then falls
// inside that link and is passed over.
TEST_F(AutoLink, LastEntryFirstAndEarlierLinksArePassedOver)
{
    add(u"a.html"_s, u"葉"_s);     // linked second: its word inside the first link stays there
    add(u"b.html"_s, u"緑の葉"_s); // the index is read from the end
    EXPECT_EQ(lookAutoLink(LookLinkMode::Add, page(u"緑の葉"_s), index), page(link(u"緑の葉"_s)));
}

// Remove mode needs no titles, so the index stays empty. LOOK links go even inside H1, while the
// page link to x.html and all words stay.
TEST_F(AutoLink, RemovingKeepsEveryWordAndOtherLinks)
{
    const QString body = u"<H1>"_s + link(u"葉"_s) + u"</H1><A HREF=\"x.html\">x</A> "_s + link(u"Leaf"_s);
    const QString removed = lookAutoLink(LookLinkMode::Remove, page(body), index);
    EXPECT_EQ(removed, page(u"<H1>葉</H1><A HREF=\"x.html\">x</A> Leaf"_s));
    EXPECT_FALSE(removed.contains(u"/$LOOK"_s));
}

// A text with no HEAD is linked as a whole.
TEST_F(AutoLink, WithoutHeadTheWholeTextIsLinked)
{
    add(u"a.html"_s, u"葉"_s);
    EXPECT_EQ(lookAutoLink(LookLinkMode::Add, u"葉"_s, index), link(u"葉"_s));
}

// After a Remove rewrite with no index, the file holds the page with the LOOK link unwrapped. It
// starts with a UTF-8 byte order mark and ends in CR LF.
TEST(LookFile, RewritesThePageSafely)
{
    QTemporaryDir dir;
    const QString path = testutil::writePage(dir.path(), u"1010_a.html"_s, u"<BODY>x "_s + link(u"y"_s) + u"</BODY>"_s);
    const LookFileRewrite r = rewriteLookLinks(path, LookLinkMode::Remove);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(testutil::readBytes(path), QByteArray("\xEF\xBB\xBF<BODY>x y</BODY>\r\n"));
}

// The popup's LOOK自動リンク on a page file: old LOOK links go wherever they stand, new ones are
// written into the page's text only.
struct HeldBackCase {
    const char *name;
    QString body;
    QString linked;
};

// Each row puts a body into a page file, rewrites it in Add mode and compares the whole file text
// read back.
class PopupLookLinks : public ::testing::TestWithParam<HeldBackCase> {};

TEST_P(PopupLookLinks, OnlyThePageTextIsLinked)
{
    QTemporaryDir dir;
    const QString path = testutil::writePage(dir.path(), u"1010_a.html"_s, u"<BODY>"_s + GetParam().body + u"</BODY>"_s);
    // The only other page is titled with a glyph, blanks and a hint, so its one title word is 葉.
    // The second value is the page being rewritten.
    const LookTitleIndex index{dir.path(), path, {u"1020_b.html"_s}, {u"\"b.png\" 葉 ?はっぱ"_s}};
    ASSERT_TRUE(rewriteLookLinks(path, LookLinkMode::Add, index).ok());
    EXPECT_EQ(QString::fromUtf8(testutil::readBytes(path)), u"<BODY>"_s + GetParam().linked + u"</BODY>\r\n"_s);
}

// An old link inside OPTION or STYLE is unwrapped, but no new link is written there. SCRIPT and
// comment contents get no links, and 葉 after them does.
INSTANTIATE_TEST_SUITE_P(
    Look, PopupLookLinks,
    ::testing::Values(HeldBackCase{"WordAfterTheGlyphWithoutItsBlank", u"葉"_s, link(u"葉"_s)},
                      HeldBackCase{"OldLinkInAnOptionGoes", u"<SELECT><OPTION>"_s + link(u"葉"_s) + u"</OPTION></SELECT>"_s,
                                   u"<SELECT><OPTION>葉</OPTION></SELECT>"_s},
                      HeldBackCase{"OldLinkInAStyleGoes", u"<STYLE>p{}"_s + link(u"葉"_s) + u"</STYLE>葉"_s,
                                   u"<STYLE>p{}葉</STYLE>"_s + link(u"葉"_s)},
                      HeldBackCase{"ScriptAndCommentStayUnlinked", u"<SCRIPT>var 葉=1;</SCRIPT><!-- 葉 <B> -->葉"_s,
                                   u"<SCRIPT>var 葉=1;</SCRIPT><!-- 葉 <B> -->"_s + link(u"葉"_s)}),
    [](const auto &row) { return std::string(row.param.name); });

// Rewriting a page that does not exist must report failure with a non-empty message and must
// create no file.
TEST(LookFile, MissingPageIsNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"gone.html"_s);
    const LookFileRewrite r = rewriteLookLinks(path, LookLinkMode::Remove);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.message().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
