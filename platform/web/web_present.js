// The web page's presenting: only the rectangles of the window's pixels that changed are
// copied into the canvas's image and drawn, so the browser redraws those alone. The image
// always holds the whole picture, so a canvas that lost its pixels is drawn whole again.
mergeInto(LibraryManager.library, {
  dolvanShowRects: function (pixels, pitch, width, height, rects, count) {
    var canvas = Module['canvas'];
    var shown = Module['dolvanShown'];
    // A new canvas (each run of the page has its own) or size: a new image, wholly drawn.
    if (!shown || shown.canvas !== canvas || shown.width !== width || shown.height !== height) {
      var context = canvas.getContext('2d');
      var image = context.createImageData(width, height);
      shown = Module['dolvanShown'] = {canvas: canvas, context: context, image: image,
                                       bytes: new Uint8Array(image.data.buffer),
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
    var bytes = shown.bytes, words = shown.words;
    // The rects are copied into the image, then drawn: in one piece, their bounding box, when
    // that holds little else (a drag's some tens of boxes lie close together, and each draw
    // costs the browser a pass of its own), else one at a time.
    var left = width, top = height, right = 0, bottom = 0, area = 0;
    var boxes = [];
    for (var k = 0; k < count; ++k) {
      var r = (rects >> 2) + 4 * k;
      var x = Math.max(HEAP32[r], 0), y = Math.max(HEAP32[r + 1], 0);
      var x2 = Math.min(HEAP32[r] + HEAP32[r + 2], width);
      var y2 = Math.min(HEAP32[r + 1] + HEAP32[r + 3], height);
      if (x2 <= x || y2 <= y) continue;
      for (var row = y; row < y2; ++row) {
        // The surface's bytes are red, green, blue and a spare byte, as the canvas wants
        // them but for the spare byte, which becomes opaque alpha.
        var from = pixels + row * pitch + x * 4, to = row * width + x;
        bytes.set(HEAPU8.subarray(from, from + (x2 - x) * 4), to * 4);
        for (var a = to, end = to + (x2 - x); a < end; ++a) words[a] |= 0xFF000000;
      }
      boxes.push(x, y, x2 - x, y2 - y);
      area += (x2 - x) * (y2 - y);
      left = Math.min(left, x);
      top = Math.min(top, y);
      right = Math.max(right, x2);
      bottom = Math.max(bottom, y2);
    }
    if (whole) {
      shown.context.putImageData(shown.image, 0, 0);
    } else if (boxes.length > 4 && (right - left) * (bottom - top) <= 2 * area) {
      shown.context.putImageData(shown.image, 0, 0, left, top, right - left, bottom - top);
    } else {
      for (var b = 0; b < boxes.length; b += 4)
        shown.context.putImageData(shown.image, 0, 0, boxes[b], boxes[b + 1], boxes[b + 2],
                                   boxes[b + 3]);
    }
    shown.started = true;
  },
});
