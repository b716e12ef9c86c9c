/*
 * Lays out a picture of fixed size with three stacked panels and writes it as SVG text. The
 * samples are scanned once for their extremes, which set the range of each panel; a Panel then
 * turns values into heights and x() turns hours into horizontal positions, so grid, labels and
 * curves share one scale. Svg only appends, and later elements cover earlier ones, so the order of
 * calls is the order of the layers: panels, then the hour grid, then the curves.
 */
#include "app/sim/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr double kWidth = 960;
constexpr double kHeight = 760;
constexpr double kLeft = 100;
constexpr double kRight = 40;
constexpr double kTop = 96;
constexpr double kBottom = 70;
constexpr double kGap = 26;
constexpr int kPanels = 3;
// What the margins and the two gaps leave, split evenly: (760 - 96 - 70 - 52) / 3, about 180.7 per
// panel.
constexpr double kPanelHeight = (kHeight - kTop - kBottom - kGap * (kPanels - 1)) / kPanels;
constexpr double kPlotWidth = kWidth - kLeft - kRight;

constexpr const char* kIslandColour = "#2e8b57";
constexpr const char* kLevelColour = "#3367d6";
constexpr const char* kCoinColour = "#d48806";
constexpr const char* kGridColour = "#e4e4e4";
constexpr const char* kAxisColour = "#444444";

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

/// The smallest step from a 1-2-5 ladder (or `ladder`) that keeps `span` within `maxTicks` steps.
double niceStep(double span, int maxTicks, const std::vector<double>& ladder) {
    // The ladder must be ascending and not empty, as the first step that fits wins and the last
    // one serves as the fallback.
    for (double step : ladder)
        if (span / step <= maxTicks) return step;
    // Past the ladder, the step is a multiple of its last entry: a span of 300 in 5 steps with a
    // ladder ending at 50 gives 50 * ceil(1.2) = 100.
    return ladder.back() * std::ceil(span / maxTicks / ladder.back());
}

/// Whole hours as numbers; finer steps as hours and minutes ("1:30").
std::string hoursText(double h, double step) {
    char text[32];
    if (step >= 1) {
        std::snprintf(text, sizeof text, "%g", h);
    } else {
        // Rounding to whole minutes first hides the error that adds up from steps such as 1/60,
        // and keeps the minutes part below 60.
        const long minutes = std::lround(h * 60);
        std::snprintf(text, sizeof text, "%ld:%02ld", minutes / 60, minutes % 60);
    }
    return text;
}

/// 1, 10, 100, 1K, ..., 100T, then powers of ten.
std::string decadeText(int exponent) {
    static const char* kUnits[] = {"", "K", "M", "B", "T"};
    if (exponent < 0) return "0";
    if (exponent >= 15) return "1e" + std::to_string(exponent);
    // The remainder gives the zeros and the quotient the unit: exponent 4 has remainder 1 and
    // quotient 1, hence "10K".
    std::string digits = "1" + std::string(static_cast<std::size_t>(exponent % 3), '0');
    return digits + kUnits[exponent / 3];
}

// The vertical scale of one panel. With logScale set, minValue and maxValue must both be above 0,
// as their logarithms are taken.
struct Panel {
    double top;
    double minValue;
    double maxValue;
    bool logScale;

    double y(double value) const {
        double v = value;
        double lo = minValue;
        double hi = maxValue;
        if (logScale) {
            // Zero has no finite logarithm, so an hour without income is raised to minValue and
            // drawn on the bottom edge.
            v = std::log10(std::max(value, minValue));
            lo = std::log10(minValue);
            hi = std::log10(maxValue);
        }
        // The share of the range, 0 at the bottom and 1 at the top: 10 on a log panel from 1 to
        // 1000 gives 1/3. Values outside the range stay on the frame, and a range without height
        // gives 0 instead of dividing by zero. SVG counts y downwards, hence the 1 - t below.
        const double t = hi > lo ? (std::clamp(v, lo, hi) - lo) / (hi - lo) : 0;
        return top + kPanelHeight * (1 - t);
    }
};

class Svg {
  public:
    void add(const std::string& element) { body_ += element + "\n"; }
    // `content` is written as it is, so it must not hold characters that XML reserves, such as <
    // or &.
    void text(double x, double y, const std::string& content, const std::string& attributes = "") {
        add("<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" " + attributes + ">" + content +
            "</text>");
    }
    void line(double x1, double y1, double x2, double y2, const char* colour, double width = 1) {
        add("<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" +
            number(y2) + "\" stroke=\"" + colour + "\" stroke-width=\"" + number(width) + "\"/>");
    }
    void polyline(const std::vector<std::pair<double, double>>& points, const char* colour) {
        // Besides leaving out an element without points, this protects pop_back() below, which
        // needs a string that is not empty.
        if (points.empty()) return;
        std::string list;
        for (const auto& [x, y] : points) list += number(x) + "," + number(y) + " ";
        list.pop_back();
        add("<polyline fill=\"none\" stroke=\"" + std::string(colour) +
            "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" points=\"" + list + "\"/>");
    }
    // The white background comes before the body, because SVG paints in document order and it
    // would otherwise cover the drawing.
    std::string finish() const {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" +
               number(kHeight) + "\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) +
               "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"14\">\n" +
               "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" + body_ + "</svg>\n";
    }

  private:
    std::string body_;
};

// Maps hours to the plot's width: 3 of 12 hours gives 100 + 820 * 0.25 = 305. Times past the end
// stay on the right edge, and a run of no length falls on the left edge.
double x(double hours, double total) {
    return kLeft + kPlotWidth * (total > 0 ? std::clamp(hours / total, 0.0, 1.0) : 0);
}

/// One panel: frame, horizontal grid lines with their labels, the rotated axis title.
void drawPanel(Svg& svg, const Panel& panel, const std::string& title, const char* colour,
               const std::vector<std::pair<double, std::string>>& ticks) {
    for (const auto& [value, label] : ticks) {
        const double y = panel.y(value);
        svg.line(kLeft, y, kLeft + kPlotWidth, y, kGridColour);
        svg.text(kLeft - 8, y + 5, label, "text-anchor=\"end\" fill=\"" + std::string(kAxisColour) + "\"");
    }
    svg.add("<rect x=\"" + number(kLeft) + "\" y=\"" + number(panel.top) + "\" width=\"" +
            number(kPlotWidth) + "\" height=\"" + number(kPanelHeight) + "\" fill=\"none\" stroke=\"" +
            kAxisColour + "\"/>");
    // The title is turned about its own anchor point, so the same coordinates appear in the text
    // position and in the rotation.
    const double midY = panel.top + kPanelHeight / 2;
    svg.text(28, midY, title,
             "text-anchor=\"middle\" font-weight=\"bold\" fill=\"" + std::string(colour) +
                 "\" transform=\"rotate(-90 28 " + number(midY) + ")\"");
}

/// A value held until the next sample: the line goes across, then up or down.
std::vector<std::pair<double, double>> steps(const std::vector<BalanceLog::Sample>& samples, double total,
                                             const Panel& panel,
                                             const std::function<double(const BalanceLog::Sample&)>& value) {
    std::vector<std::pair<double, double>> points;
    for (const BalanceLog::Sample& s : samples) {
        const double px = x(s.hours, total);
        const double py = panel.y(value(s));
        // The corner of the step: the new time at the old height. Levels 1 and then 2 give a flat
        // line up to the second sample and a vertical one there.
        if (!points.empty()) points.push_back({px, points.back().second});
        points.push_back({px, py});
    }
    // Carries the last value on to the end of the run, which may lie after the last sample.
    if (!points.empty()) points.push_back({x(total, total), points.back().second});
    return points;
}

}  // namespace

std::string balancePlotSvg(const std::vector<BalanceLog::Sample>& samples, double hours, int islandCount) {
    Svg svg;
    char title[96];
    std::snprintf(title, sizeof title, "Greedy balance run: %g %s of play", hours,
                  hours == 1 ? "hour" : "hours");
    svg.text(kLeft, 32, title, "font-size=\"20\" font-weight=\"bold\" fill=\"#222222\"");

    // The legend, one swatch per series, under the title.
    const std::pair<const char*, const char*> legend[] = {{kIslandColour, "islands opened"},
                                                          {kLevelColour, "player level"},
                                                          {kCoinColour, "coin per hour (log scale)"}};
    double legendX = kLeft;
    for (const auto& [colour, label] : legend) {
        svg.line(legendX, 62, legendX + 28, 62, colour, 4);
        svg.text(legendX + 36, 67, label, "fill=\"#222222\"");
        // Text cannot be measured here, so its width is estimated at 8.2 per character: "islands
        // opened" has 14, which moves the next swatch by 70 + 114.8 = 184.8.
        legendX += 70 + 8.2 * static_cast<double>(std::string(label).size());
    }

    // At least 1, so the panel has a range even when no islands are configured; the samples can
    // raise it further.
    int topIslands = std::max(1, islandCount);
    int topLevel = 1;
    double maxCoin = 0;
    double minCoin = 0;
    for (const BalanceLog::Sample& s : samples) {
        topIslands = std::max(topIslands, s.islands);
        topLevel = std::max(topLevel, s.level);
        // Only positive rates count, since these extremes go through log10 below. A minCoin of 0
        // means that none has been found yet.
        if (s.hours > 0 && s.coinPerHour > 0) {
            maxCoin = std::max(maxCoin, s.coinPerHour);
            minCoin = minCoin > 0 ? std::min(minCoin, s.coinPerHour) : s.coinPerHour;
        }
    }

    // Islands: one grid line per island.
    const Panel islands{kTop, 0, static_cast<double>(topIslands), false};
    std::vector<std::pair<double, std::string>> islandTicks;
    for (int i = 0; i <= topIslands; ++i) islandTicks.push_back({i, std::to_string(i)});
    drawPanel(svg, islands, "islands opened", kIslandColour, islandTicks);

    // Level: a round top and a 1-2-5 step.
    const double levelStep = niceStep(topLevel, 5, {1, 2, 5, 10, 20, 25, 50});
    // The top is rounded up to a whole step so that the last grid line meets the frame: level 23
    // gives step 5 and top 25.
    const double levelTop = levelStep * std::ceil(topLevel / levelStep);
    const Panel level{kTop + kPanelHeight + kGap, 0, levelTop, false};
    std::vector<std::pair<double, std::string>> levelTicks;
    // The small margin keeps the top tick if the sum of steps lands a hair above it.
    for (double v = 0; v <= levelTop + 1e-9; v += levelStep)
        levelTicks.push_back({v, std::to_string(std::lround(v))});
    drawPanel(svg, level, "player level", kLevelColour, levelTicks);

    // Coin per hour: whole decades from below the least to above the most.
    int lowDecade = minCoin > 0 ? static_cast<int>(std::floor(std::log10(minCoin))) : 0;
    // At least one decade above the low end, or the scale would have no height when every rate is
    // exactly 100. Rates from 250 to 40000 give decades 2 to 5.
    int highDecade =
        std::max(lowDecade + 1, maxCoin > 0 ? static_cast<int>(std::ceil(std::log10(maxCoin))) : 1);
    // At most about six labelled decades; when they are spread, on whole units (1K, 1M, 1B, ...).
    const int spread = (highDecade - lowDecade + 5) / 6;
    // Wide ranges use multiples of three decades: from 1 to 12, spread is (11 + 5) / 6 = 2 and the
    // step becomes 3.
    const int decadeStep = spread <= 1 ? 1 : 3 * ((spread + 2) / 3);
    if (decadeStep > 1) {
        // Both ends move outwards to multiples of the step, so 1 to 12 becomes 0 to 12 with ticks
        // at 1, 1K, 1M, 1B and 1T. Dividing as double lets floor round negative decades down,
        // where integer division would round towards zero.
        lowDecade = decadeStep * static_cast<int>(std::floor(lowDecade / static_cast<double>(decadeStep)));
        highDecade = decadeStep * static_cast<int>(std::ceil(highDecade / static_cast<double>(decadeStep)));
    }
    const Panel coin{kTop + 2 * (kPanelHeight + kGap), std::pow(10.0, lowDecade), std::pow(10.0, highDecade),
                     true};
    std::vector<std::pair<double, std::string>> coinTicks;
    for (int d = lowDecade; d <= highDecade; d += decadeStep)
        coinTicks.push_back({std::pow(10.0, d), decadeText(d)});
    drawPanel(svg, coin, "coin per hour", kCoinColour, coinTicks);

    // The hours axis, shared: vertical grid lines through every panel, labels under the last.
    const double hourStep =
        niceStep(hours, 12, {1.0 / 60, 5.0 / 60, 0.25, 0.5, 1, 2, 3, 4, 6, 12, 24, 48, 72, 168});
    // The coin panel is the lowest, so its bottom edge carries the hour marks.
    const double axisY = coin.top + kPanelHeight;
    // A run of 1.5 hours gets a step of 0.25 and so seven marks, 0:00 to 1:30; a run of 0 hours
    // still gets the mark at 0.
    for (double h = 0; h <= hours + 1e-9; h += hourStep) {
        const double px = x(h, hours);
        for (const Panel* p : {&islands, &level, &coin})
            svg.line(px, p->top, px, p->top + kPanelHeight, kGridColour);
        svg.line(px, axisY, px, axisY + 6, kAxisColour);
        svg.text(px, axisY + 24, hoursText(h, hourStep),
                 "text-anchor=\"middle\" fill=\"" + std::string(kAxisColour) + "\"");
    }
    svg.text(kLeft + kPlotWidth / 2, kHeight - 18, hourStep >= 1 ? "hours of play" : "hours:minutes of play",
             "text-anchor=\"middle\" fill=\"#222222\"");

    svg.polyline(steps(samples, hours, islands, [](const BalanceLog::Sample& s) { return s.islands; }),
                 kIslandColour);
    svg.polyline(steps(samples, hours, level, [](const BalanceLog::Sample& s) { return s.level; }),
                 kLevelColour);
    // Joined by straight lines rather than steps, because each rate is an average over the
    // interval before its sample, not a value that holds until the next. The sample at hour 0 has
    // no such interval and is left out.
    std::vector<std::pair<double, double>> coinPoints;
    for (const BalanceLog::Sample& s : samples)
        if (s.hours > 0) coinPoints.push_back({x(s.hours, hours), coin.y(s.coinPerHour)});
    svg.polyline(coinPoints, kCoinColour);
    return svg.finish();
}
