// HTML turned into the text a browser shows.
#include "online/HtmlText.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

// Feeds small pieces of HTML to HtmlToText and compares the whole result, so a blank, tab or line
// break too many fails as surely as a wrong letter. The rows cover layout, dropped content,
// character references and markup that is broken or breaks off at the end of the input.
TEST(HtmlText, Rules)
{
    // The limit on references counts everything between '&' and ';', the '#' included: '#' with
    // ten digits is 11 characters and decodes to A, while one more zero makes 12 and the text
    // stays as typed.
    const struct {
        const char* what;
        const char* html;
        const char* text;
    } cases[] = {
        {"inline elements join without a blank", "<span>12:41</span><span>F4ABC</span> <b>on</b>", "12:41F4ABC on"},
        {"blocks make lines", "<div>a</div><div>b</div>", "a\nb"},
        {"nested blocks make one break", "<div><div>a</div></div><div><ul><li>b</li></ul></div>", "a\nb"},
        {"paragraphs are set off by an empty line", "<p>a</p><p>b</p><div>c</div>", "a\n\nb\n\nc"},
        {"br breaks every time", "a<br>b<br/><BR>c", "a\nb\n\nc"},
        {"white space runs collapse and vanish at line ends", "  a \n\t b  <div>  c  </div>", "a b\nc"},
        {"hidden content is dropped",
         "<head><title>T: 1</title><style>p{}</style></head><body>A<script>if(a<b)x='</div>'</script>B"
         "<template>t</template></body>",
         "AB"},
        {"comments and declarations are dropped", "<!DOCTYPE html><?xml x?>a<!-- <p>12:00</p> -->b", "ab"},
        {"character references", "&amp;&lt;&gt;&quot;&apos;&#233;&#xE9;&eacute;&nbsp;|",
         "&<>\"'\u00E9\u00E9\u00E9\u00A0|"},
        {"unknown or broken references stay", "&unknown; & &amp &#xZZ; a&b", "&unknown; & &amp &#xZZ; a&b"},
        {"a reference of up to 11 characters between '&' and ';'", "&#0000000065;&#00000000065;",
         "A&#00000000065;"},
        {"out-of-range numbers give the replacement character", "&#0;&#xD800;&#99999999;",
         "\uFFFD\uFFFD\uFFFD"},
        {"table cells are tab-separated, rows are lines",
         "<table><tr><td>a</td> <td> b</td></tr>\n<tr><th>c</th><td>d</td></tr></table>", "a\tb\nc\td"},
        {"a quoted '>' stays inside its tag", "<a title=\"x>y\" data-z='>'>link</a>", "link"},
        {"pre keeps its white space", "<pre>a  b\r\n c</pre>d", "a  b\n c\nd"},
        {"a '<' that starts no tag is text", "a < b <3", "a < b <3"},
        {"an unclosed tag at the end", "a<div class=\"x", "a"},
        {"an unclosed comment", "a<!-- b", "a"},
        {"an unclosed script", "a<script>b", "a"},
        {"empty", "", ""},
    };
    // Both sides are decoded as UTF-8, so the accented letters and replacement characters in the
    // expected texts compare as single characters.
    for (const auto& c : cases)
        EXPECT_EQ(html::HtmlToText(QString::fromUtf8(c.html)), QString::fromUtf8(c.text)) << c.what;
}

} // namespace
