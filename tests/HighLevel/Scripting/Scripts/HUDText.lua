function Tester.onInit ( )
	-- "Skin" is a loaded texture and "Glyphs" a loaded font.
	local u = application.getCurrentUser ( )
	local label = hud.newComponent ( u, hud.kComponentTypeLabel, "Label" )
	local edit = hud.newComponent ( u, hud.kComponentTypeEdit, "Edit" )
	local check = hud.newComponent ( u, hud.kComponentTypeCheck, "Check" )
	local button = hud.newComponent ( u, hud.kComponentTypeButton, "Button" )
	local cleared = hud.newComponent ( u, hud.kComponentTypeCheck, "Cleared" )
	local unchecked = hud.newComponent ( u, hud.kComponentTypeCheck, "Unchecked" )
	local gone = hud.newComponent ( u, hud.kComponentTypeLabel )
	hud.destroyComponent ( gone )
	local bad = test.handle ( 9999 )
	local r = function ( n ) return test.approx ( n, 1e-4 ) end

	-- The text properties of the four kinds: each kind's own forms, on its own component, on an
	-- invalid handle and on a destroyed component.
	local kinds = {
		{ "label", label, hud.setLabelText, hud.getLabelText, hud.setLabelTextHeight, hud.getLabelTextHeight,
		  hud.setLabelTextLetterSpacing, hud.getLabelTextLetterSpacing, hud.setLabelTextLineSpacing, hud.getLabelTextLineSpacing,
		  hud.setLabelTextAlignment, hud.getLabelTextAlignment, hud.setLabelTextCase, hud.getLabelTextCase,
		  hud.setLabelTextEncoding, hud.getLabelTextEncoding, hud.setLabelTextDirection, hud.getLabelTextDirection,
		  hud.setLabelFont, hud.getLabelFontName, hud.getLabelTextTotalLineCount },
		{ "edit", edit, hud.setEditText, hud.getEditText, hud.setEditTextHeight, hud.getEditTextHeight,
		  hud.setEditTextLetterSpacing, hud.getEditTextLetterSpacing, hud.setEditTextLineSpacing, hud.getEditTextLineSpacing,
		  hud.setEditTextAlignment, hud.getEditTextAlignment, hud.setEditTextCase, hud.getEditTextCase,
		  hud.setEditTextEncoding, hud.getEditTextEncoding, hud.setEditTextDirection, hud.getEditTextDirection,
		  hud.setEditFont, hud.getEditFontName, hud.getEditTextTotalLineCount },
		{ "check", check, hud.setCheckText, hud.getCheckText, hud.setCheckTextHeight, hud.getCheckTextHeight,
		  hud.setCheckTextLetterSpacing, hud.getCheckTextLetterSpacing, hud.setCheckTextLineSpacing, hud.getCheckTextLineSpacing,
		  hud.setCheckTextAlignment, hud.getCheckTextAlignment, hud.setCheckTextCase, hud.getCheckTextCase,
		  hud.setCheckTextEncoding, hud.getCheckTextEncoding, hud.setCheckTextDirection, hud.getCheckTextDirection,
		  hud.setCheckFont, hud.getCheckFontName, hud.getCheckTextTotalLineCount },
		{ "button", button, hud.setButtonText, hud.getButtonText, hud.setButtonTextHeight, hud.getButtonTextHeight,
		  hud.setButtonTextLetterSpacing, hud.getButtonTextLetterSpacing, hud.setButtonTextLineSpacing, hud.getButtonTextLineSpacing,
		  hud.setButtonTextAlignment, hud.getButtonTextAlignment, hud.setButtonTextCase, hud.getButtonTextCase,
		  hud.setButtonTextEncoding, hud.getButtonTextEncoding, hud.setButtonTextDirection, hud.getButtonTextDirection,
		  hud.setButtonFont, hud.getButtonFontName, hud.getButtonTextTotalLineCount },
	}
	for i = 1, 4 do
		local k = kinds [ i ]
		local name, h = k [ 1 ], k [ 2 ]
		local setText, getText, setHeight, getHeight = k [ 3 ], k [ 4 ], k [ 5 ], k [ 6 ]
		local setLetter, getLetter, setLine, getLine = k [ 7 ], k [ 8 ], k [ 9 ], k [ 10 ]
		local setAlign, getAlign, setCase, getCase = k [ 11 ], k [ 12 ], k [ 13 ], k [ 14 ]
		local setEncoding, getEncoding, setDirection, getDirection = k [ 15 ], k [ 16 ], k [ 17 ], k [ 18 ]
		local setFont, getFont, getLines = k [ 19 ], k [ 20 ], k [ 21 ]
		test.run ( {
			-- A new component.
			test.row ( getText, { h }, "" ),
			test.row ( getHeight, { h }, 50 ),
			test.row ( getLetter, { h }, r ( 5 ) ),
			test.row ( getLine, { h }, r ( 5 ) ),
			test.row ( getAlign, { h }, 0, 0 ),
			test.row ( getCase, { h }, 0 ),
			test.row ( getEncoding, { h }, 0 ),
			test.row ( getDirection, { h }, 0 ),
			test.row ( getFont, { h }, "" ),
			test.row ( getLines, { h }, 0 ),
			-- Nothing behind the handle.
			test.row ( getText, { bad }, "" ),
			test.row ( getHeight, { gone }, 0 ),
			test.row ( getLetter, { bad }, 0 ),
			test.row ( getLine, { gone }, 0 ),
			test.row ( getAlign, { bad }, 0, 0 ),
			test.row ( getCase, { bad }, 0 ),
			test.row ( getEncoding, { gone }, 0 ),
			test.row ( getDirection, { bad }, 0 ),
			test.row ( getFont, { bad }, "" ),
			test.row ( getLines, { gone }, 0 ),
			test.row ( setFont, { bad, "Glyphs" }, false ),
			test.row ( setFont, { gone, "" }, false ),
			test.row ( setText, { gone, "x" } ),
			-- Set and read back; bytes keep their low 8 bits.
			test.row ( setText, { h, "Hi " .. name } ),
			test.row ( getText, { h }, "Hi " .. name ),
			test.row ( setText, { h, 12.5 } ),
			test.row ( getText, { h }, "12.5" ),
			test.row ( setHeight, { h, 30 } ),
			test.row ( getHeight, { h }, r ( 30 ) ),
			test.row ( setLetter, { h, 7 } ),
			test.row ( getLetter, { h }, r ( 7 ) ),
			test.row ( setLine, { h, 3 } ),
			test.row ( getLine, { h }, r ( 3 ) ),
			test.row ( setAlign, { h, hud.kAlignLeft, hud.kAlignTop } ),
			test.row ( getAlign, { h }, 1, 4 ),
			test.row ( setAlign, { h, 258 } ),
			test.row ( getAlign, { h }, 2, 0 ),
			test.row ( setCase, { h, hud.kCaseFixed } ),
			test.row ( getCase, { h }, 1 ),
			test.row ( setEncoding, { h, 257 } ),
			test.row ( getEncoding, { h }, 1 ),
			test.row ( setDirection, { h, hud.kDirectionRightToLeft } ),
			test.row ( getDirection, { h }, 1 ),
			-- The font: a name that finds nothing keeps it, the empty name clears it.
			test.row ( setFont, { h, "Glyphs" }, true ),
			test.row ( getFont, { h }, "Glyphs" ),
			test.row ( setFont, { h, "NoSuchFont" }, false ),
			test.row ( getFont, { h }, "Glyphs" ),
			test.row ( setFont, { h, "" }, true ),
			test.row ( getFont, { h }, "" ),
			test.row ( setFont, { h }, true ),
			test.row ( setText, { h } ),
			test.row ( getText, { h }, "" ),
		} )
	end

	local onChanged = hud.newAction ( u, "OnChanged" )
	local other = hud.newAction ( u, "Other" )
	test.run ( {
		-- One set of text fields: any kind's form reaches any kind's text.
		test.row ( hud.setButtonText, { label, "from a button's form" } ),
		test.row ( hud.getLabelText, { label }, "from a button's form" ),
		test.row ( hud.getEditText, { label }, "from a button's form" ),
		test.row ( hud.setLabelText, { button, "pressed" } ),
		test.row ( hud.getButtonText, { button }, "pressed" ),
		test.row ( hud.getLabelText, { button }, "pressed" ),
		test.row ( hud.setCheckTextHeight, { button, 30 } ),
		test.row ( hud.getLabelTextHeight, { button }, r ( 30 ) ),
		test.row ( hud.setEditSecure, { check, true } ),
		test.row ( hud.getCheckState, { check }, true ),
		test.row ( hud.isEditSecure, { check }, true ),
		test.row ( hud.setCheckState, { check, false } ),
		test.row ( hud.isEditSecure, { check }, false ),
		test.row ( hud.setCheckState, { check, 0 } ),
		test.row ( hud.getCheckState, { check }, true ),
		test.row ( hud.getCheckState, { bad }, false ),
		test.row ( hud.isEditSecure, { gone }, false ),
		-- The edit box: texts past the maximum are cut, the text there stays whole.
		test.row ( hud.getEditTextMaxLength, { edit }, 1024 ),
		test.row ( hud.getEditTextMaxLength, { bad }, 0 ),
		test.row ( hud.setEditTextMaxLength, { edit, 3 } ),
		test.row ( hud.setEditText, { edit, "abcdef" } ),
		test.row ( hud.getEditText, { edit }, "abc" ),
		test.row ( hud.setEditTextMaxLength, { edit, 2 } ),
		test.row ( hud.getEditText, { edit }, "abc" ),
		test.row ( hud.getEditTextMaxLength, { edit }, 2 ),
		test.row ( hud.setEditTextMaxLength, { edit, 65537 } ),
		test.row ( hud.getEditTextMaxLength, { edit }, 1 ),
		test.row ( hud.setEditText, { edit, "xyz" } ),
		test.row ( hud.getEditText, { edit }, "x" ),
		test.row ( hud.setEditTextMaxLength, { edit, 0 } ),
		test.row ( hud.setEditText, { edit, "q" } ),
		test.row ( hud.getEditText, { edit }, "" ),
		test.row ( hud.setEditTextMaxLength, { edit, 8 } ),
		test.row ( hud.setLabelText, { edit, "not cut by a label's form" } ),
		test.row ( hud.getEditText, { edit }, "not cut by a label's form" ),
		test.row ( hud.setEditSecure, { edit, true } ),
		test.row ( hud.isEditSecure, { edit }, true ),
		-- Actions: a nil, invalid or destroyed action keeps the slot as it was.
		test.row ( hud.setEditOnChangedAction, { edit, onChanged } ),
		test.row ( hud.setEditOnChangedAction, { edit, nil } ),
		test.row ( hud.setEditOnChangedAction, { edit, bad } ),
		test.row ( hud.setCheckOnCheckedAction, { check, onChanged } ),
		test.row ( hud.setCheckOnUncheckedAction, { check, other } ),
		test.row ( hud.setButtonOnClickAction, { button, other } ),
		test.row ( hud.setButtonOnClickedAction, { button, onChanged } ),
		test.row ( hud.setButtonOnClickAction, { bad, onChanged } ),
		-- Icons: true when at least one name found its texture; an empty name clears its icon.
		test.row ( hud.setCheckIcons, { check, "Skin", "NoSuchIcon" }, true ),
		test.row ( hud.setCheckIcons, { unchecked, "NoSuchIcon", "Skin" }, true ),
		test.row ( hud.setCheckIcons, { cleared, "Skin", "Skin" }, true ),
		test.row ( hud.setCheckIcons, { cleared, "", "" }, false ),
		test.row ( hud.setCheckIcons, { cleared, "NoSuchIcon", "NoSuchIcon" }, false ),
		test.row ( hud.setCheckIcons, { bad, "Skin", "Skin" }, false ),
		test.row ( hud.setLabelIcon, { label, "Skin" }, true ),
		test.row ( hud.setLabelIcon, { label, "NoSuchIcon" }, false ),
		test.row ( hud.setLabelIcon, { bad, "Skin" }, false ),
		-- Antialiasing: one flag, whichever kind's name sets or reads it.
		test.row ( hud.enableLabelTextAntialiasing, { button, true } ),
		test.row ( hud.isButtonTextAntialiasingEnabled, { button }, true ),
		test.row ( hud.isListTextAntialiasingEnabled, { button }, true ),
		test.row ( hud.enableListTextAntialiasing, { button, false } ),
		test.row ( hud.isLabelTextAntialiasingEnabled, { button }, false ),
		test.row ( hud.enableEditTextAntialiasing, { edit, 1 } ),
		test.row ( hud.isEditTextAntialiasingEnabled, { edit }, true ),
		test.row ( hud.enableCheckTextAntialiasing, { check, true } ),
		test.row ( hud.enableButtonTextAntialiasing, { check, nil } ),
		test.row ( hud.isCheckTextAntialiasingEnabled, { check }, false ),
		test.row ( hud.isCheckTextAntialiasingEnabled, { bad }, false ),
		test.row ( hud.getButtonTextTotalLineCount, { bad }, 0 ),
	} )
	test.done ( )
end
