// A web page's HTML turned into the text a browser shows for its body, without running or
// loading anything.
#pragma once
#include <QString>

namespace html {

// Tags are removed; script, style, template and the head (title included) are dropped with
// their content; comments and declarations are dropped. Runs of white space become one
// blank and vanish at line starts and ends, except inside pre. Block elements start and end
// a line, a paragraph is set off by an empty line, <br> breaks the line, table cells are
// separated by a tab and rows end their line. Character references (&amp;, &#233;, &#xE9;
// and the common named ones) are decoded; an unknown one stays as written. Lines are
// separated by "\n", with no empty line at the start or end.
QString HtmlToText(const QString& html);

} // namespace html
