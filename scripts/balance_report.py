#!/usr/bin/env python3
"""The balance report: reads the bot's day lines of several runs and writes an HTML page with plots.

Runs are read from RUNS/<accuracy>/<seed>.jsonl, one JSON line per day as `checkpoint --autoplay`
prints them. The bot never buys, so a day's `coins` is all the run has earned so far: a look is
affordable from the first day its balance reaches the look's price, and everything from the first day
it reaches the sum of all prices.

    balance_report.py --runs DIR --store StoreConfig.json --out DIR [--table-only]

--table-only prints the table of days to buy everything as JSON and draws nothing (no plotting
library needed).
"""

import argparse
import base64
import html
import io
import json
import math
import os
import statistics
import sys

MAX_LINE_BYTES = 64 * 1024
MAX_FILE_BYTES = 64 * 1024 * 1024


def fail(message):
    print(f"balance_report: {message}", file=sys.stderr)
    sys.exit(1)


def read_store(path):
    """[(item, price)] of every look the store sells for a price, cheapest first."""
    try:
        with open(path, encoding="utf-8") as file:
            config = json.load(file)
    except (OSError, ValueError) as error:
        fail(f"{path}: {error}")
    items = []
    for group in ("desktopItems", "detectorItems", "officerUniformItems", "officerHeadItems",
                  "officerAccessoriesItems"):
        for entry in config.get(group, []):
            price = entry.get("price")
            if not isinstance(price, int) or price < 0:
                fail(f"{path}: field '{group}': price {price!r} of {entry.get('type')} is not a whole number >= 0")
            if price > 0:
                items.append((str(entry.get("type")), price))
    return sorted(items, key=lambda item: (item[1], item[0]))


def read_run(path):
    """The days of one run, in order."""
    if os.path.getsize(path) > MAX_FILE_BYTES:
        fail(f"{path}: larger than {MAX_FILE_BYTES} bytes")
    days = []
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            if len(line) > MAX_LINE_BYTES:
                fail(f"{path}:{number}: a line longer than {MAX_LINE_BYTES} bytes")
            if not line.strip():
                continue
            try:
                day = json.loads(line)
            except ValueError as error:
                fail(f"{path}:{number}: not a JSON line: {error}")
            for key in ("day", "stars", "reward", "coins"):
                if not isinstance(day.get(key), int):
                    fail(f"{path}:{number}: no whole number '{key}'")
            day.setdefault("bonus", 0)
            days.append(day)
    return days


def read_runs(folder):
    """{accuracy: {seed: [day, ...]}}, accuracies as the folder names give them."""
    runs = {}
    if not os.path.isdir(folder):
        fail(f"{folder}: no such folder")
    for accuracy in sorted(os.listdir(folder), key=float_or_name):
        seeds = os.path.join(folder, accuracy)
        if not os.path.isdir(seeds):
            continue
        for name in sorted(os.listdir(seeds)):
            if name.endswith(".jsonl"):
                runs.setdefault(accuracy, {})[name[:-len(".jsonl")]] = read_run(os.path.join(seeds, name))
    if not runs:
        fail(f"{folder}: no runs (<accuracy>/<seed>.jsonl)")
    return runs


def float_or_name(text):
    try:
        return (0, float(text), text)
    except ValueError:
        return (1, 0.0, text)


def days_to_reach(days, amount):
    """How many days the run played until its balance first reached `amount`; None if it never did."""
    for count, day in enumerate(days, 1):
        if day["coins"] >= amount:
            return count
    return None


def table(runs, items):
    """Days to buy everything per accuracy: the median over seeds, the fewest and the most."""
    total = sum(price for _, price in items)
    rows = []
    for accuracy, seeds in runs.items():
        reached = [days_to_reach(days, total) for days in seeds.values()]
        known = [count for count in reached if count is not None]
        rows.append({
            "accuracy": accuracy,
            "seeds": len(reached),
            "days_played": max(len(days) for days in seeds.values()),
            "everything_price": total,
            "reached": len(known),
            # The median of every seed, a seed that never got there counting as beyond any other.
            "median_days": median_with_unreached(reached),
            "fewest_days": min(known) if known else None,
            "most_days": max(known) if len(known) == len(reached) else None,
        })
    return rows


def median_with_unreached(values):
    ordered = sorted(values, key=lambda value: math.inf if value is None else value)
    middle = len(ordered) // 2
    if len(ordered) % 2:
        return ordered[middle]
    low, high = ordered[middle - 1], ordered[middle]
    if low is None or high is None:
        return None
    return (low + high) / 2


def per_day(seeds, key):
    """[[value of each seed] for each day index] over the days every seed played."""
    length = min(len(days) for days in seeds.values())
    return [[days[i][key] for days in seeds.values()] for i in range(length)]


def figure_data_uri(figure):
    buffer = io.BytesIO()
    figure.savefig(buffer, format="png", dpi=110, bbox_inches="tight")
    return "data:image/png;base64," + base64.b64encode(buffer.getvalue()).decode("ascii")


def plot_coins(pyplot, runs, items):
    """Coins over days with the prices across them (above) and how many looks are affordable (below)."""
    total = sum(price for _, price in items)
    figure, (axes, looks) = pyplot.subplots(2, 1, figsize=(9, 7.5), sharex=True,
                                            gridspec_kw={"height_ratios": [3, 1.3]})
    colours = pyplot.rcParams["axes.prop_cycle"].by_key()["color"]
    longest = 0
    for index, (accuracy, seeds) in enumerate(runs.items()):
        colour = colours[index % len(colours)]
        values = per_day(seeds, "coins")
        x = list(range(1, len(values) + 1))
        longest = max(longest, len(values))
        medians = [statistics.median(v) for v in values]
        axes.fill_between(x, [min(v) for v in values], [max(v) for v in values], color=colour, alpha=0.18,
                          linewidth=0)
        axes.plot(x, medians, color=colour, linewidth=2, label=f"accuracy {accuracy}")
        looks.step(x, [sum(1 for _, price in items if price <= coins) for coins in medians], where="post",
                   color=colour, linewidth=2)
        reached = median_with_unreached([days_to_reach(days, total) for days in seeds.values()])
        if reached is not None:
            for panel in (axes, looks):
                panel.axvline(reached, color=colour, linestyle=":", linewidth=1.5)
            axes.annotate(f"everything: day {reached:g}", (reached, total), textcoords="offset points",
                          xytext=(4, 6), fontsize=8, color=colour)
    for _, price in items:
        axes.axhline(price, color="grey", linewidth=0.5, alpha=0.5)
    axes.axhline(total, color="black", linewidth=1.6)
    axes.annotate(f"everything the store sells: {total}", (1, total), textcoords="offset points", xytext=(4, 5),
                  fontsize=9, weight="bold")
    axes.set_title("Coins over days (median; band: fewest to most) against the store's prices\n"
                   "grey lines: each look's price; the bot never buys")
    axes.set_ylabel("coins")
    axes.set_ylim(0, max(total * 1.1, axes.get_ylim()[1]))
    axes.legend(loc="center right", fontsize=8)
    axes.grid(axis="x", alpha=0.3)
    looks.axhline(len(items), color="black", linewidth=1.2)
    looks.set_title("Looks affordable on the median's coins (the day each becomes affordable)", fontsize=10)
    looks.set_xlabel("days played")
    looks.set_ylabel("looks")
    looks.set_ylim(0, len(items) + 1)
    looks.set_xlim(1, max(longest, 2))
    looks.grid(alpha=0.3)
    figure.tight_layout()
    return figure


def plot_stars(pyplot, runs):
    figure, axes = pyplot.subplots(figsize=(10, 3.6))
    for accuracy, seeds in runs.items():
        values = per_day(seeds, "stars")
        axes.plot(range(1, len(values) + 1), [statistics.mean(v) for v in values], marker="o", markersize=3,
                  label=f"accuracy {accuracy}")
    axes.set_title("Stars per day (mean over seeds)")
    axes.set_xlabel("days played")
    axes.set_ylabel("stars")
    axes.set_ylim(-0.1, 3.1)
    axes.set_yticks([0, 1, 2, 3])
    axes.legend(fontsize=8, ncol=4)
    axes.grid(alpha=0.3)
    return figure


def income_parts(seeds):
    rewards = sum(day["reward"] for days in seeds.values() for day in days)
    bonus = sum(day["bonus"] for days in seeds.values() for day in days)
    return rewards, bonus


def plot_bonus(pyplot, runs):
    figure, axes = pyplot.subplots(figsize=(10, 3.6))
    names = [f"accuracy {accuracy}" for accuracy in runs]
    shares = []
    for accuracy, seeds in runs.items():
        rewards, bonus = income_parts(seeds)
        shares.append(100.0 * bonus / (rewards + bonus) if rewards + bonus else 0.0)
    bars = axes.barh(names, shares, color="#35506B")
    axes.bar_label(bars, labels=[f"{share:.1f} %" for share in shares], padding=4)
    axes.set_title("The wanted person's bonus as a share of all income")
    axes.set_xlabel("% of the coins earned")
    axes.set_xlim(0, max(100.0 if not shares else max(shares) * 1.3, 5))
    axes.invert_yaxis()
    return figure


def affordability(runs, items):
    """{accuracy: [(item, price, median day affordable or None)]}."""
    return {accuracy: [(name, price, median_with_unreached([days_to_reach(days, price) for days in seeds.values()]))
                       for name, price in items]
            for accuracy, seeds in runs.items()}


def shown(value, days):
    """A count of days, or "> N" for a run that did not get there within the N days it played."""
    return f"> {days}" if value is None else f"{value:g}"


def write_report(out, runs, items, rows):
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib import pyplot

    coins = figure_data_uri(plot_coins(pyplot, runs, items))
    stars = figure_data_uri(plot_stars(pyplot, runs))
    bonus = figure_data_uri(plot_bonus(pyplot, runs))
    looks = affordability(runs, items)
    accuracies = list(runs)

    days = max(row["days_played"] for row in rows)
    table_rows = "".join(
        f"<tr><td>{html.escape(row['accuracy'])}</td><td>{shown(row['median_days'], days)}</td>"
        f"<td>{shown(row['fewest_days'], days)}</td><td>{shown(row['most_days'], days)}</td>"
        f"<td>{row['reached']} of {row['seeds']}</td></tr>" for row in rows)
    look_head = "".join(f"<th>{html.escape(a)}</th>" for a in accuracies)
    look_rows = "".join(
        f"<tr><td>{html.escape(name)}</td><td>{price}</td>"
        + "".join(f"<td>{shown(looks[a][i][2], days)}</td>" for a in accuracies) + "</tr>"
        for i, (name, price) in enumerate(items))
    seeds = max(row["seeds"] for row in rows)
    page = f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Balance report</title>
<style>
body {{ font-family: "DejaVu Sans", sans-serif; margin: 24px; color: #222; }}
.row {{ display: flex; gap: 28px; align-items: flex-start; }}
table {{ border-collapse: collapse; font-size: 14px; }}
th, td {{ border: 1px solid #bbb; padding: 4px 10px; text-align: right; }}
th {{ background: #35506B; color: white; }}
td:first-child {{ text-align: left; }}
img {{ max-width: 100%; }}
.plot {{ flex: 0 1 990px; }}
</style></head><body>
<h1>Balance report</h1>
<p>{days} days played headless by the bot at {len(accuracies)} accuracies, {seeds} seeds each, on a new
store; everything the store sells costs {rows[0]['everything_price']} coins.</p>
<div class="row">
<img class="plot" src="{coins}" alt="Coins over days against the store's prices">
<div>
<h2>Days to buy everything</h2>
<table id="days-to-buy-everything">
<tr><th>accuracy</th><th>median days</th><th>fewest</th><th>most</th><th>seeds that got there</th></tr>
{table_rows}
</table>
<p>"&gt; {days}": not within the {days} days played.</p>
<h2>Day each look is affordable (median)</h2>
<table id="look-affordable">
<tr><th>look</th><th>price</th>{look_head}</tr>
{look_rows}
</table>
</div>
</div>
<img src="{stars}" alt="Stars per day">
<img src="{bonus}" alt="The wanted person's bonus as a share of income">
</body></html>
"""
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "report.html")
    with open(path, "w", encoding="utf-8") as file:
        file.write(page)
    with open(os.path.join(out, "table.json"), "w", encoding="utf-8") as file:
        json.dump(rows, file, indent=1)
    print(path)


def main():
    parser = argparse.ArgumentParser(description="Writes the balance report from the bot's day lines.")
    parser.add_argument("--runs", required=True, help="folder of <accuracy>/<seed>.jsonl")
    parser.add_argument("--store", required=True, help="the StoreConfig.json the runs used")
    parser.add_argument("--out", help="where report.html goes")
    parser.add_argument("--table-only", action="store_true", help="print the table as JSON, draw nothing")
    args = parser.parse_args()
    runs = read_runs(args.runs)
    items = read_store(args.store)
    rows = table(runs, items)
    if args.table_only:
        print(json.dumps(rows))
        return
    if not args.out:
        fail("--out is needed for the report")
    write_report(args.out, runs, items, rows)


if __name__ == "__main__":
    main()
