// The web page's presenting: the canvas's image is a view of the window's pixels in the
// program's memory (red, green, blue and an opaque spare byte each, as the canvas wants them),
// and only the rectangles that changed are drawn from it (those alone, or the box around
// them), so that nothing is copied on the way and the browser redraws little. The window's
// pixels always hold the whole picture, so a canvas that lost its pixels is drawn whole again.
mergeInto(LibraryManager.library, {
  dolvanShowRects: function (pixels, pitch, width, height, rects, count) {
    var canvas = Module['canvas'];
    var shown = Module['dolvanShown'];
    // A new canvas (each run of the page has its own), size or pixels: a new view, drawn whole.
    if (!shown || shown.canvas !== canvas || shown.pixels !== pixels ||
        shown.width !== width || shown.height !== height) {
      // The page's script may have handed the canvas's drawing to an offscreen canvas.
      var drawn = canvas.dolvanDrawn || canvas;
      shown = Module['dolvanShown'] = {canvas: canvas, context: drawn.getContext('2d'),
                                       pixels: pixels, width: width,
                                       height: height, image: null, started: false};
      // The view, made again when the program's memory has grown, which leaves the old one
      // empty. A row of the view is a whole row of the window's pixels, spare words and all.
      shown.view = function () {
        if (!shown.image || shown.image.data.buffer !== HEAPU8.buffer)
          shown.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, pitch * height),
                                      pitch / 4, height);
        return shown.image;
      };
      // For the page's script: the whole picture drawn again at once, as the canvas lost it.
      Module['dolvanRepaint'] = function () {
        if (shown.started) shown.context.putImageData(shown.view(), 0, 0, 0, 0, width, height);
      };
    }
    // The page's script sets dolvanWhole when the canvas may have lost its pixels (a size
    // set, a lost context, the page hidden or shown again): this present draws all of them.
    var whole = Module['dolvanWhole'] || !shown.started;
    Module['dolvanWhole'] = false;
    // The rects (the boxes where the drawing changed, at most a few) are drawn either one by
    // one or as the one box around them all, whichever costs the browser less: each draw has
    // its own overhead, worth about PUT pixels.
    var PUT = 4096;
    var kept = [], area = 0, left = width, top = height, right = 0, bottom = 0;
    for (var k = 0; k < count; ++k) {
      var r = (rects >> 2) + 4 * k;
      var x0 = Math.max(HEAP32[r], 0), y0 = Math.max(HEAP32[r + 1], 0);
      var x1 = Math.min(HEAP32[r] + HEAP32[r + 2], width);
      var y1 = Math.min(HEAP32[r + 1] + HEAP32[r + 3], height);
      if (x1 <= x0 || y1 <= y0) continue;
      kept.push(x0, y0, x1 - x0, y1 - y0);
      area += (x1 - x0) * (y1 - y0);
      left = Math.min(left, x0);
      top = Math.min(top, y0);
      right = Math.max(right, x1);
      bottom = Math.max(bottom, y1);
    }
    var context = shown.context, image = shown.view();
    if (whole) {
      context.putImageData(image, 0, 0, 0, 0, width, height);
    } else if ((right - left) * (bottom - top) <= area + PUT * (kept.length / 4 - 1)) {
      context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
    } else {
      for (var k = 0; k < kept.length; k += 4)
        context.putImageData(image, 0, 0, kept[k], kept[k + 1], kept[k + 2], kept[k + 3]);
    }
    shown.started = true;
  },
});
