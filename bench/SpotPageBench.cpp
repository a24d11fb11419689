// The spot page's HTML turned into text, on pages of the size the page fetcher takes at most
// (2 MB): a page of real shape, and a page of nothing but "&" (each one a reference that is
// never ended). Goal: well under the minute between two loads, as the window waits for it.
#include "online/HtmlText.h"
#include "online/PageFetcher.h"
#include <benchmark/benchmark.h>

namespace {

QString SpotsPage()
{
    QString page = QStringLiteral("<!DOCTYPE html><html><head><title>spots</title><script>var x = 1;</script></head>"
                                  "<body><nav><a href=\"/en/\">Home</a> &middot; Alerts</nav>"
                                  "<div>Post new spot (login) and read below</div>");
    for (int i = 0; page.size() < PageFetcher::kMaxBodyBytes; ++i)
        page += QStringLiteral("<div class=\"spot\"><span>12:%1</span><span>F4ABC</span> on <span>F/AB-%2</span> "
                               "<span>14.285</span> <span>ssb</span></div><div class=\"c\">Nice&nbsp;signal &amp; 73"
                               "</div>\n")
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 1000, 3, 10, QLatin1Char('0'));
    return page + QStringLiteral("</body></html>");
}

void BM_HtmlToText(benchmark::State& state)
{
    const QString page = state.range(0) == 0 ? SpotsPage() : QString(PageFetcher::kMaxBodyBytes, u'&');
    for (auto _ : state)
        benchmark::DoNotOptimize(html::HtmlToText(page).size());
}
BENCHMARK(BM_HtmlToText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
