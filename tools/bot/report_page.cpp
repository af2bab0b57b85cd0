/*
 * Builds the session report as one HTML string with nothing to load from outside. `reportHtml`
 * writes the head and styles, then four charts, then a table row per level, then the balance text.
 * Each chart is a call to `chart` with the same levels and its own series, whose functions pick
 * the measure out of a level; `base64` puts the map pictures inside the page. Nothing is written
 * to disk here, and free text such as titles, template names and links is escaped as it is added.
 */
#include "bot/report_page.hpp"

#include "bot/attempt_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "replay/html_text.hpp"

namespace tz::quarn::tools::bot {

namespace {


// Gives fixed notation, rounded to `decimals` places, so 12.34 with one decimal becomes 12.3.
// `snprintf` cuts a text that would not fit in `buf` instead of writing past its end.
std::string number(double v, int decimals = 0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// One line of a chart. `value` is called several times for a level (to find the top, to draw the
// line and to draw the dots), so it must give the same answer each time.
struct Series {
    std::string name;
    std::string colour;
    std::function<double(const ReportLevel&)> value;  // NaN: no point for this level
};

// A line chart of one measure over the levels, drawn as SVG: one line and a dot a level for
// each series, axes with a few round ticks, and a legend. `log2` draws the values on a
// doubling scale (for squads of bought units, which double every few levels); `counts`
// keeps the ticks on whole numbers.
std::string chart(const std::string& measure, const std::string& title, const std::string& unit,
                  const std::vector<ReportLevel>& levels, const std::vector<Series>& series, bool log2 = false,
                  bool counts = false) {
    constexpr double kW = 640, kH = 260, kLeft = 56, kRight = 16, kTop = 34, kBottom = 40;
    const double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
    // Values under 1 count as 1 on the doubling scale, because the logarithm of 0 is minus
    // infinity. They end up on the bottom line.
    auto scaled = [&](double v) { return log2 ? std::log2(std::max(v, 1.0)) : v; };
    // Counts of one or two still get a chart with room above them.
    double top = log2 ? 1.0 : 2.0;
    for (const Series& s : series) {
        for (const ReportLevel& l : levels) {
            const double v = s.value(l);
            if (std::isfinite(v)) top = std::max(top, scaled(v));
        }
    }
    // Round ticks: powers of two on a doubling scale, 1, 2 or 5 times a power of ten else.
    std::vector<double> ticks;
    int tickDecimals = 0;
    // On this scale `top` and the ticks are exponents. A largest value of 40 gives log2 of about
    // 5.3, so `top` is 6 and the ticks 0 to 6 are labelled 1 to 64. Above 6 the step grows, which
    // keeps the labels from crowding.
    if (log2) {
        top = std::ceil(top);
        for (double t = 0; t <= top; t += std::max(1.0, std::ceil(top / 6))) ticks.push_back(t);
    } else {
        // Aims at about five steps. A largest value of 730 gives a rough step of 146 and a power
        // of 100; 100 is too small, so the step is 200, `top` rises to 800 and the ticks are 0,
        // 200, 400, 600 and 800.
        const double rough = top / 5;
        const double power = std::pow(10.0, std::floor(std::log10(rough)));
        double step = power;
        for (double m : {1.0, 2.0, 5.0, 10.0}) {
            step = m * power;
            if (step >= rough) break;
        }
        // With a largest count of 2 the step would be 0.5; raising it to 1 gives the ticks 0, 1
        // and 2.
        if (counts) step = std::max(step, 1.0);
        tickDecimals = step < 1 ? 1 : 0;
        top = std::ceil(top / step) * step;
        // The extra hundredth of a step keeps the last tick when repeated adding of a fraction
        // lands a little above `top`.
        for (double t = 0; t <= top + step * 0.01; t += step) ticks.push_back(t);
    }
    const std::size_t n = levels.size();
    // Spreads the levels evenly over the 568 units of plot width: five levels stand 142 apart,
    // from 56 to 624. A single level goes in the middle, which also avoids dividing by zero.
    auto x = [&](std::size_t i) { return kLeft + (n <= 1 ? plotW / 2 : plotW * static_cast<double>(i) / static_cast<double>(n - 1)); };
    // SVG counts y downwards, so the height is taken off the bottom edge: 400 on a chart with top
    // 800 lands at 34 + 186 - 93 = 127. `top` starts above zero and only grows, so the division is
    // sound.
    auto y = [&](double v) { return kTop + plotH - plotH * scaled(v) / top; };

    std::string svg = "<svg class=\"chart\" data-measure=\"" + measure + "\" viewBox=\"0 0 " + number(kW) + " " +
                      number(kH) + "\" role=\"img\" aria-label=\"" + htmlEscaped(title) + "\">\n";
    svg += "<title>" + htmlEscaped(title) + "</title>\n";
    svg += "<text x=\"" + number(kLeft) + "\" y=\"20\" class=\"title\">" + htmlEscaped(title) + "</text>\n";
    for (double t : ticks) {
        // Ticks are already on the chart's scale, so they are placed directly; going through `y`
        // would take the logarithm a second time. Only the label is turned back, so tick 3 on a
        // doubling scale reads 8.
        const double ty = kTop + plotH - plotH * t / top;
        const std::string label = log2 ? number(std::pow(2.0, t)) : number(t, tickDecimals);
        svg += "<line x1=\"" + number(kLeft) + "\" x2=\"" + number(kW - kRight) + "\" y1=\"" + number(ty, 1) +
               "\" y2=\"" + number(ty, 1) + "\" class=\"grid\"/>";
        svg += "<text x=\"" + number(kLeft - 6) + "\" y=\"" + number(ty + 4, 1) + "\" class=\"tick\" text-anchor=\"end\">" +
               label + "</text>\n";
    }
    // Rounds up so that at most 16 levels are labelled: 16 levels label each one, 17 label every
    // second, and 100 label every seventh.
    const std::size_t every = std::max<std::size_t>(1, (n + 15) / 16);
    for (std::size_t i = 0; i < n; i += every) {
        svg += "<text x=\"" + number(x(i), 1) + "\" y=\"" + number(kH - kBottom + 16) +
               "\" class=\"tick\" text-anchor=\"middle\">" + std::to_string(levels[i].level) + "</text>";
    }
    svg += "\n<text x=\"" + number(kLeft + plotW / 2) + "\" y=\"" + number(kH - 6) +
           "\" class=\"axis\" text-anchor=\"middle\">level</text>";
    svg += "<text x=\"12\" y=\"" + number(kTop + plotH / 2) + "\" class=\"axis\" text-anchor=\"middle\" transform=\"rotate(-90 12 " +
           number(kTop + plotH / 2) + ")\">" + htmlEscaped(unit) + "</text>\n";
    double legendX = kW - kRight;
    // Lays the legend out from the right edge, so the series are taken in reverse to read in their
    // given order. The width is an estimate of 7 units a character plus 14: "perfect run" starts
    // at 624 - 91 = 533.
    for (auto s = series.rbegin(); s != series.rend(); ++s) {
        legendX -= 14 + 7.0 * static_cast<double>(s->name.size());
        svg += "<circle cx=\"" + number(legendX, 1) + "\" cy=\"16\" r=\"4\" fill=\"" + s->colour + "\"/><text x=\"" +
               number(legendX + 8, 1) + "\" y=\"20\" class=\"tick\">" + htmlEscaped(s->name) + "</text>";
        legendX -= 10;
    }
    svg += "\n";
    for (const Series& s : series) {
        std::string path;
        for (std::size_t i = 0; i < n; ++i) {
            const double v = s.value(levels[i]);
            if (!std::isfinite(v)) continue;
            // The first point that exists starts the path, even when earlier levels have none. A
            // level without a value is skipped, so the line runs straight between its neighbours.
            path += (path.empty() ? "M" : " L") + number(x(i), 1) + " " + number(y(v), 1);
        }
        if (!path.empty()) svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"2\"/>";
        // Dots come after the line because SVG paints later shapes on top. They also show a series
        // with a single point, where the path is one move and draws nothing. The tooltip gives the
        // unscaled value.
        for (std::size_t i = 0; i < n; ++i) {
            const double v = s.value(levels[i]);
            if (!std::isfinite(v)) continue;
            svg += "<circle cx=\"" + number(x(i), 1) + "\" cy=\"" + number(y(v), 1) + "\" r=\"3\" fill=\"" + s.colour +
                   "\"><title>level " + std::to_string(levels[i].level) + ": " + number(v, v == std::floor(v) ? 0 : 2) +
                   "</title></circle>";
        }
        svg += "\n";
    }
    return svg + "</svg>\n";
}

// Marks a level without a point; `chart` leaves it out because it is not finite.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Each round packs three bytes into 24 bits and cuts them into four digits of 6 bits. Missing
    // bytes count as 0 and their digits become `=`: the bytes 1 and 2 give 0x010200, digits 0, 16
    // and 8, and so "AQI=".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out += kDigits[(triple >> 18) & 63];
        out += kDigits[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[triple & 63] : '=';
    }
    return out;
}

std::string reportHtml(const ReportPage& page) {
    const std::vector<ReportLevel>& levels = page.levels;
    std::string html;
    html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // Nothing may be fetched: the page holds all it shows.
    html += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; style-src "
            "'unsafe-inline'\">\n";
    // The class names here have to match the markup written below and in `chart`, such as `lost`
    // on a row and `map` on a cell.
    html += "<title>" + htmlEscaped(page.title) + "</title>\n<style>\n"
            "body{font:14px/1.4 system-ui,sans-serif;margin:24px;color:#1c2340;background:#fafbfd}\n"
            "h1{font-size:22px}h2{font-size:17px;margin-top:28px}\n"
            ".charts{display:grid;grid-template-columns:repeat(auto-fit,minmax(420px,1fr));gap:16px}\n"
            ".chart{background:#fff;border:1px solid #dde2ea;border-radius:6px;width:100%;height:auto}\n"
            ".chart .title{font-size:14px;font-weight:600;fill:#1c2340}.chart .tick{font-size:11px;fill:#55607a}\n"
            ".chart .axis{font-size:11px;fill:#55607a}.chart .grid{stroke:#e8ebf1;stroke-width:1}\n"
            "table{border-collapse:collapse;background:#fff}td,th{border:1px solid #dde2ea;padding:4px 8px;"
            "text-align:right;vertical-align:middle}\n"
            "th{background:#f0f2f7}td.map{padding:2px}td.map img{display:block;height:auto;max-width:640px}\n"
            "td.left,th.left{text-align:left}tr.lost td{background:#fff1f0}\n"
            "pre{background:#fff;border:1px solid #dde2ea;padding:12px;overflow:auto}\n"
            "</style>\n</head>\n<body>\n";
    html += "<h1>" + htmlEscaped(page.title) + "</h1>\n<pre class=\"summary\">" + htmlEscaped(page.summary) + "</pre>\n";

    html += "<h2>Difficulty curve</h2>\n<div class=\"charts\">\n";
    // A stored 0 means that no squad wins. Passed on as it is, it would be drawn on the bottom
    // line, which is labelled 1, and read as a win with one unit.
    html += chart(kReportMeasures[0], "Smallest winning squad", "units bought", levels,
                  {{"bought, merged", "#3949ab",
                    [](const ReportLevel& l) { return l.smallestBought ? static_cast<double>(l.smallestBought) : kNone; }}},
                  true);
    html += chart(kReportMeasures[1], "Money earned", "money", levels,
                  {{"bot's run", "#f9a825", [](const ReportLevel& l) { return static_cast<double>(l.earned); }},
                   {"perfect run", "#9e9e9e", [](const ReportLevel& l) { return static_cast<double>(l.perfectMoney); }}});
    html += chart(kReportMeasures[2], "Run time", "seconds", levels,
                  {{"bot's run", "#00897b", [](const ReportLevel& l) { return l.runSeconds; }}});
    // The last two arguments ask for a plain scale with whole ticks, as there are no half
    // attempts.
    html += chart(kReportMeasures[3], "Attempts and fails", "attempts", levels,
                  {{"attempts", "#3949ab", [](const ReportLevel& l) { return static_cast<double>(l.attempts); }},
                   {"fails", "#e53935", [](const ReportLevel& l) { return static_cast<double>(l.fails); }}},
                  false, true);
    html += "</div>\n";

    html += "<h2>Levels</h2>\n<table class=\"levels\">\n<tr><th>level</th><th class=\"left\">template</th><th>attempts</th>"
            "<th>fails</th><th class=\"left\">bot's squad</th><th>earned</th><th>run s</th><th class=\"left\">smallest "
            "winning squad</th><th>perfect money</th><th class=\"left\">map</th><th class=\"left\">replay</th></tr>\n";
    for (const ReportLevel& l : levels) {
        // The first piece is made a `std::string` because two plain literals cannot be joined with
        // `+`.
        html += std::string("<tr") + (l.won ? "" : " class=\"lost\"") + "><td>" + std::to_string(l.level) +
                "</td><td class=\"left\">" + htmlEscaped(l.templateName) + "</td><td>" + std::to_string(l.attempts) +
                "</td><td>" + std::to_string(l.fails) + "</td><td class=\"left\">" + squadText(l.squad) + "</td><td>" +
                std::to_string(l.earned) + "</td><td>" + number(l.runSeconds, 2) + "</td><td class=\"left\">" +
                (l.smallestBought ? std::to_string(l.smallestBought) + " bought (" + squadText(l.smallestSquad) + ")"
                                  : std::string("none the board holds")) +
                "</td><td>" + std::to_string(l.perfectMoney) + "</td><td class=\"map\">";
        // Without a picture the cell stays empty, so the row keeps its columns.
        if (!l.mapPng.empty()) {
            html += "<img alt=\"map of level " + std::to_string(l.level) + "\" src=\"data:image/png;base64," +
                    base64(l.mapPng) + "\">";
        }
        html += "</td><td class=\"left\">";
        if (!l.replayLink.empty()) html += "<a href=\"" + htmlEscaped(l.replayLink) + "\">replay</a>";
        if (!l.stripLink.empty()) html += " &middot; <a href=\"" + htmlEscaped(l.stripLink) + "\">pictures</a>";
        html += "</td></tr>\n";
    }
    html += "</table>\n";
    html += "<h2>Balance</h2>\n<p>" + htmlEscaped(page.balanceFrom) + "</p>\n<pre class=\"balance\">" +
            htmlEscaped(page.balanceText) + "</pre>\n</body>\n</html>\n";
    return html;
}

}  // namespace tz::quarn::tools::bot
