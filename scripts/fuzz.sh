#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer (with AddressSanitizer and
# UndefinedBehaviorSanitizer), makes their seed corpora from the program's own writers and
# from ImageMagick, and runs each target for the given seconds (default 60). Any finding (a
# crash, a sanitizer report, a failed round trip, a leak, a hang, an allocation beyond the
# limit) fails the run; its input is kept under build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)"

seeds=build-fuzz/seeds
rm -rf "$seeds"
build-fuzz/make_seeds "$seeds"
# Pictures of other writers: ImageMagick's BMP variants and JPEG kinds, from a small
# gradient it draws itself.
magick=$(command -v magick || command -v convert-im6.q16 || command -v convert)
src="$seeds/gradient.ppm"
"$magick" -size 23x17 gradient:red-blue -depth 8 "$src"
mk() { "$magick" "$src" "$@"; }
mk -type Palette -colors 200 "BMP3:$seeds/bmp/im-8bit"
mk -type Palette -colors 200 -compress RLE "BMP3:$seeds/bmp/im-rle8"
mk -type Palette -colors 12 -compress RLE "BMP3:$seeds/bmp/im-rle4"
mk -colors 16 -type Palette "BMP3:$seeds/bmp/im-4bit"
mk -type Bilevel "BMP3:$seeds/bmp/im-1bit"
mk -define bmp:subtype=RGB565 "BMP:$seeds/bmp/im-565"
mk -alpha on "BMP:$seeds/bmp/im-32bit"
mk "BMP2:$seeds/bmp/im-os2"
mkdir -p "$seeds/jpeg"
mk -quality 80 "JPEG:$seeds/jpeg/im-baseline"
mk -quality 80 -interlace JPEG "JPEG:$seeds/jpeg/im-progressive"
mk -colorspace Gray "JPEG:$seeds/jpeg/im-grey"
mk -colorspace CMYK "JPEG:$seeds/jpeg/im-cmyk"
mk -sampling-factor 1x1 -quality 95 "JPEG:$seeds/jpeg/im-444"
cp "$seeds"/bmp/im-* "$seeds/path_file/"
rm -f "$src"

status=0
for target in bmp jpeg path_text path_file settings text; do
  corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$target for ${seconds}s"
  # A reader allocating beyond its budget shows as a malloc over the limit.
  if ! build-fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=256 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$seeds/$target" 2>"build-fuzz/fuzz_$target.log"; then
    echo "fuzz_$target: finding; see build-fuzz/fuzz_$target.log and $findings/" >&2
    tail -40 "build-fuzz/fuzz_$target.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/fuzz_$target.log" || true
  fi
done
exit $status
