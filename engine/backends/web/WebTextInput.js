// Text between the page and the game. The browser's text entry for a focused text field: a real <input> placed over the field, so that a
// phone shows its own keyboard (with autocorrect and capitals off: board codes and word lists are not
// prose). Its whole value is reported after every change, so that the phone's composition and
// corrections arrive as they stand. Also: sharing a text, and the page's address and its fragment. Linked into the
// program with --js-library.
var TgWebTextInput = {
  $TGI: {
    el: null,
    queue: [],
    element: function() {
      if (TGI.el) return TGI.el;
      var el = document.createElement('input');
      el.type = 'text';
      el.id = 'tg-text-input';
      el.setAttribute('autocomplete', 'off');
      el.setAttribute('autocorrect', 'off');
      el.setAttribute('autocapitalize', 'off');
      el.setAttribute('spellcheck', 'false');
      el.setAttribute('enterkeyhint', 'go');
      var s = el.style;
      s.position = 'fixed';
      s.boxSizing = 'border-box';
      s.margin = '0';
      s.border = 'none';
      s.outline = 'none';
      s.background = 'transparent';
      s.color = '#fff4dc';
      s.caretColor = '#fff4dc';
      s.fontFamily = '"TollgroveText", sans-serif';
      s.fontWeight = 'bold';
      s.display = 'none';
      s.zIndex = '10';
      el.addEventListener('input', function() { TGI.queue.push({kind: 1, text: el.value}); });
      el.addEventListener('keydown', function(e) {
        if (e.key === 'Enter') {
          TGI.queue.push({kind: 2, text: ''});
          e.preventDefault();
        }
      });
      document.body.appendChild(el);
      TGI.el = el;
      return el;
    },
  },

  tg_text_input_show: function(left, top, width, height, textPtr, textLength, maxCharacters, textSize, inset) {
    var el = TGI.element();
    var s = el.style;
    s.left = left + 'px';
    s.top = top + 'px';
    s.width = width + 'px';
    s.height = height + 'px';
    // The field's own look, so that the letters neither grow nor move as it takes the focus.
    s.padding = '0 ' + (inset > 0 ? inset : Math.round(height * 0.3)) + 'px';
    s.fontSize = (textSize > 0 ? textSize : Math.round(height * 0.42)) + 'px';
    var text = UTF8ToString(textPtr, textLength);
    if (el.value !== text) el.value = text;
    el.maxLength = maxCharacters > 0 ? maxCharacters : 524288;
    s.display = 'block';
    if (document.activeElement !== el) el.focus({preventScroll: true});
  },

  tg_text_input_hide: function() {
    if (!TGI.el) return;
    TGI.el.style.display = 'none';
    TGI.el.blur();
  },

  tg_text_input_next: function(bufferPtr, bufferLength) {
    var next = TGI.queue.shift();
    if (!next) return 0;
    stringToUTF8(next.text, bufferPtr, bufferLength);
    return next.kind;
  },

  tg_share_text: function(textPtr, textLength) {
    var text = UTF8ToString(textPtr, textLength);
    // What was shared last, for the page's tests.
    window.tgShared = text;
    if (navigator.share) {
      navigator.share({text: text}).catch(function(e) { console.warn('Sharing did not finish: ' + e); });
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function(e) { console.warn('Cannot copy the text: ' + e); });
      return 1;
    }
    return 0;
  },

  tg_page_address: function(bufferPtr, bufferLength) {
    var address = location.href.split('#')[0];
    return stringToUTF8(address, bufferPtr, bufferLength);
  },

  tg_page_fragment: function(bufferPtr, bufferLength) {
    return stringToUTF8(location.hash.replace(/^#/, ''), bufferPtr, bufferLength);
  },

  tg_follow_page_fragment: function(changed) {
    window.addEventListener('hashchange', function() {
      {{{ makeDynCall('v', 'changed') }}}();
      if (window.tgWake) window.tgWake();
    });
  },
};

autoAddDeps(TgWebTextInput, '$TGI');
mergeInto(LibraryManager.library, TgWebTextInput);
