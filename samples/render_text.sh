# Sourced by the scripts that render text pages with ImageMagick.
# render_text TEXT_FILE FONT WIDTH LINE_STEP OUTPUT: one -annotate per line on a canvas
# sized from the line count (the label coder refuses long texts under Debian's default
# resource policy). Plain black 30-point text on white with a margin, 8-bit grey;
# -strip keeps reruns byte-identical.
render_text() {
  local text=$1 font=$2 width=$3 step=$4 out=$5 margin=40 lines=() args=() y
  mapfile -t lines <"$text"
  y=$((margin + 30))
  for line in "${lines[@]}"; do
    [[ -n $line ]] && args+=(-annotate "+$margin+$y" "$line")
    y=$((y + step))
  done
  convert -size "${width}x$((y - step + margin))" xc:white -fill black -font "$font" \
    -pointsize 30 "${args[@]}" -colorspace Gray -depth 8 -strip "$out"
}
