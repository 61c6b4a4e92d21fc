// The web page's presenting: only the rectangles of the window's pixels that changed are
// copied into the canvas's image and drawn (those alone, or the box around them), so the
// browser redraws little. The image always holds the whole picture, so a canvas that lost its
// pixels is drawn whole again.
mergeInto(LibraryManager.library, {
  dolvanShowRects: function (pixels, pitch, width, height, rects, count) {
    var canvas = Module['canvas'];
    var shown = Module['dolvanShown'];
    // A new canvas (each run of the page has its own) or size: a new image, wholly drawn.
    if (!shown || shown.canvas !== canvas || shown.width !== width || shown.height !== height) {
      var context = canvas.getContext('2d');
      var image = context.createImageData(width, height);
      shown = Module['dolvanShown'] = {canvas: canvas, context: context, image: image,
                                       words: new Uint32Array(image.data.buffer),
                                       width: width, height: height, started: false};
      // For the page's script: the whole picture drawn again at once, as the canvas lost it.
      Module['dolvanRepaint'] = function () {
        if (shown.started) shown.context.putImageData(shown.image, 0, 0);
      };
    }
    // The page's script sets dolvanWhole when the canvas may have lost its pixels (a size
    // set, a lost context, the page hidden or shown again): this present draws all of them.
    var whole = Module['dolvanWhole'] || !shown.started;
    Module['dolvanWhole'] = false;
    var words = shown.words;
    // The rects are copied into the image, and drawn either one by one or as the one box
    // around them all, whichever costs the browser less: each draw has its own overhead, worth
    // about PUT pixels, and a dragged cel's outline comes as dozens of small rects a frame.
    var PUT = 4096;
    var kept = [], area = 0, left = width, top = height, right = 0, bottom = 0;
    for (var k = 0; k < count; ++k) {
      var r = (rects >> 2) + 4 * k;
      var x0 = Math.max(HEAP32[r], 0), y0 = Math.max(HEAP32[r + 1], 0);
      var x1 = Math.min(HEAP32[r] + HEAP32[r + 2], width);
      var y1 = Math.min(HEAP32[r + 1] + HEAP32[r + 3], height);
      if (x1 <= x0 || y1 <= y0) continue;
      for (var row = y0; row < y1; ++row) {
        // The surface's bytes are red, green, blue and a spare byte, as the canvas wants
        // them but for the spare byte, which becomes opaque alpha: a word at a time (the
        // surface's rows start on whole words), with nothing made for the garbage collector.
        var from = (pixels + row * pitch) / 4 + x0, to = row * width + x0, end = to + x1 - x0;
        while (to < end) words[to++] = HEAPU32[from++] | 0xFF000000;
      }
      kept.push(x0, y0, x1 - x0, y1 - y0);
      area += (x1 - x0) * (y1 - y0);
      left = Math.min(left, x0);
      top = Math.min(top, y0);
      right = Math.max(right, x1);
      bottom = Math.max(bottom, y1);
    }
    var context = shown.context, image = shown.image;
    if (whole) {
      context.putImageData(image, 0, 0);
    } else if ((right - left) * (bottom - top) <= area + PUT * (kept.length / 4 - 1)) {
      context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
    } else {
      for (var k = 0; k < kept.length; k += 4)
        context.putImageData(image, 0, 0, kept[k], kept[k + 1], kept[k + 2], kept[k + 3]);
    }
    shown.started = true;
  },
});
