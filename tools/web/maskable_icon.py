"""Writes the maskable form of the app icon: its meadow to every edge, the otter inside the middle
80 %, which every launcher's mask keeps.   python3 maskable_icon.py ICON.svg OUT.svg"""
import re
import sys

source, out = sys.argv[1], sys.argv[2]
text = open(source, encoding="utf-8").read()
rounded = re.compile(r'<rect x="8" y="8" width="240" height="240" rx="52" ry="52" (fill="[^"]+")/>')
if not rounded.search(text):
    sys.exit(f"maskable_icon.py: {source} has no rounded meadow square to widen")
text = rounded.sub(r'<rect width="256" height="256" \1/>', text, count=1)
# The picture after the meadow, scaled about the middle to fit the safe circle.
head, _, body = text.partition('<rect width="256" height="256"')
meadow, _, rest = body.partition("/>")
inner, _, tail = rest.rpartition("</svg>")
text = (head + '<rect width="256" height="256"' + meadow + "/>\n"
        '<g transform="translate(128 128) scale(0.78) translate(-128 -128)">' + inner + "</g>\n</svg>" + tail)
open(out, "w", encoding="utf-8").write(text)
