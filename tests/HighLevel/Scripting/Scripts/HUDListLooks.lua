function Tester.onInit ( )
	-- "Skin" is a loaded texture and "Glyphs" a loaded font. The C++ side reads the sizes, colours and
	-- images that have no getter on "List".
	local u = application.getCurrentUser ( )
	local l = hud.newComponent ( u, hud.kComponentTypeList, "List" )
	local gone = hud.newComponent ( u, hud.kComponentTypeList )
	hud.destroyComponent ( gone )
	local bad = test.handle ( 9999 )
	local r = function ( n ) return test.approx ( n, 1e-4 ) end

	-- Sizes in percent, through the single-precision 0.01: 10 reads back 9.999999. No bound applies.
	local sizes = {
		{ "items height", hud.setListItemsHeight, hud.getListItemsHeight, 12.5 },
		{ "left margin", hud.setListTextLeftMargin, hud.getListTextLeftMargin, 0 },
		{ "right margin", hud.setListTextRightMargin, hud.getListTextRightMargin, 0 },
		{ "text height", hud.setListTextHeight, hud.getListTextHeight, 50 },
		{ "letter spacing", hud.setListTextLetterSpacing, hud.getListTextLetterSpacing, 5 },
		{ "line spacing", hud.setListTextLineSpacing, hud.getListTextLineSpacing, 5 },
	}
	for _, s in ipairs ( sizes ) do
		local set, get = s[2], s[3]
		test.eq ( get ( l ), s[4], s[1] .. ": a new list" )
		set ( l, 50 )
		test.eq ( get ( l ), 50, s[1] )
		set ( l, -20 )
		test.eq ( get ( l ), r ( -20 ), s[1] .. ": no bound" )
		set ( l, 10 )
		test.eq ( get ( l ), 9.999999, s[1] .. ": the single-precision 0.01" )
		set ( gone, 30 )
		test.eq ( get ( bad ), 0, s[1] .. ": an invalid handle" )
		test.eq ( get ( gone ), 0, s[1] .. ": a destroyed list" )
	end

	-- Colours in whole bytes, the low 8 bits of each truncated number, never scaled.
	local colours = {
		{ hud.setListItemsBackgroundColorOdd, hud.getListItemsBackgroundColorOdd, 68, 68, 68, 204 },
		{ hud.setListItemsBackgroundColorEven, hud.getListItemsBackgroundColorEven, 68, 68, 68, 204 },
		{ hud.setListItemsBackgroundColorSelected, hud.getListItemsBackgroundColorSelected, 68, 68, 68, 255 },
		{ hud.setListItemsForegroundColorSelected, hud.getListItemsForegroundColorSelected, 255, 255, 0, 255 },
	}
	local rows = { }
	for _, c in ipairs ( colours ) do
		local set, get = c[1], c[2]
		for _, row in ipairs ( {
			test.row ( get, { l }, c[3], c[4], c[5], c[6] ),
			test.row ( set, { l, 255, 128, 0, 255 } ),
			test.row ( get, { l }, 255, 128, 0, 255 ),
			test.row ( set, { l, 1, 300, -1, 255.9 } ),
			test.row ( get, { l }, 1, 44, 255, 255 ),
			test.row ( set, { l, 256, 2, 3 } ),
			test.row ( get, { l }, 0, 2, 3, 0 ),
			test.row ( set, { gone, 9, 9, 9, 9 } ),
			test.row ( get, { bad }, 0, 0, 0, 0 ),
			test.row ( get, { gone }, 0, 0, 0, 0 ),
		} ) do
			rows[#rows + 1] = row
		end
	end
	test.run ( rows )

	test.run ( {
		-- One colour for both row kinds.
		test.row ( hud.setListItemsBackgroundColor, { l, 10, 20, 30, 40 } ),
		test.row ( hud.getListItemsBackgroundColorOdd, { l }, 10, 20, 30, 40 ),
		test.row ( hud.getListItemsBackgroundColorEven, { l }, 10, 20, 30, 40 ),
		test.row ( hud.setListItemsBackgroundColor, { bad, 1, 1, 1, 1 } ),
		-- The scroll bar's colours, read by the C++ side.
		test.row ( hud.setListScrollBarBackgroundColor, { l, 1, 2, 3, 4 } ),
		test.row ( hud.setListScrollBarForegroundColor, { l, 5, 6, 7, 264 } ),
		test.row ( hud.setListScrollBarArrowColor, { l, 9, 10, 11, 12 } ),
		test.row ( hud.setListScrollBarArrowColor, { gone, 99, 99, 99, 99 } ),
		-- The rows' images: nothing pushed; a name that finds nothing keeps the image, an empty or
		-- missing name clears it.
		test.row ( hud.getListItemsBackgroundImageName, { l }, "" ),
		test.row ( hud.setListItemsBackgroundImage, { l, "Skin" } ),
		test.row ( hud.getListItemsBackgroundImageName, { l }, "Skin" ),
		test.row ( hud.setListItemsBackgroundImage, { l, "NoSuchImage" } ),
		test.row ( hud.getListItemsBackgroundImageName, { l }, "Skin" ),
		test.row ( hud.setListItemsBackgroundImage, { l, "" } ),
		test.row ( hud.getListItemsBackgroundImageName, { l }, "" ),
		test.row ( hud.setListItemsBackgroundImage, { bad, "Skin" } ),
		test.row ( hud.getListItemsBackgroundImageName, { bad }, "" ),
		test.row ( hud.getListItemsBackgroundImageSelectedName, { l }, "" ),
		test.row ( hud.setListItemsBackgroundImageSelected, { l, "Skin" } ),
		test.row ( hud.getListItemsBackgroundImageSelectedName, { l }, "Skin" ),
		test.row ( hud.setListItemsBackgroundImageSelected, { l, "NoSuchImage" } ),
		test.row ( hud.getListItemsBackgroundImageSelectedName, { l }, "Skin" ),
		test.row ( hud.setListItemsBackgroundImageSelected, { l } ),
		test.row ( hud.getListItemsBackgroundImageSelectedName, { l }, "" ),
		test.row ( hud.setListItemsBackgroundImageSelected, { gone, "Skin" } ),
		test.row ( hud.getListItemsBackgroundImageSelectedName, { gone }, "" ),
		test.row ( hud.setListItemsBackgroundImage, { l, "Skin" } ),
		-- The font: true when found or cleared.
		test.row ( hud.getListTextFontName, { l }, "" ),
		test.row ( hud.setListTextFont, { l, "Glyphs" }, true ),
		test.row ( hud.getListTextFontName, { l }, "Glyphs" ),
		test.row ( hud.setListTextFont, { l, "NoSuchFont" }, false ),
		test.row ( hud.getListTextFontName, { l }, "Glyphs" ),
		test.row ( hud.setListTextFont, { l, "" }, true ),
		test.row ( hud.getListTextFontName, { l }, "" ),
		test.row ( hud.setListTextFont, { bad, "Glyphs" }, false ),
		test.row ( hud.setListTextFont, { gone, "" }, false ),
		test.row ( hud.getListTextFontName, { bad }, "" ),
		-- Case, encoding and direction: low bytes, no range test.
		test.row ( hud.getListTextCase, { l }, 0 ),
		test.row ( hud.setListTextCase, { l, 300 } ),
		test.row ( hud.getListTextCase, { l }, 44 ),
		test.row ( hud.setListTextCase, { l, hud.kCaseFixed } ),
		test.row ( hud.getListTextCase, { l }, 1 ),
		test.row ( hud.getListTextEncoding, { l }, 0 ),
		test.row ( hud.setListTextEncoding, { l, -1 } ),
		test.row ( hud.getListTextEncoding, { l }, 255 ),
		test.row ( hud.setListTextEncoding, { l, hud.kEncodingUTF8 } ),
		test.row ( hud.getListTextEncoding, { l }, 1 ),
		test.row ( hud.getListTextDirection, { l }, 0 ),
		test.row ( hud.setListTextDirection, { l, 7.9 } ),
		test.row ( hud.getListTextDirection, { l }, 7 ),
		test.row ( hud.setListTextDirection, { l, hud.kDirectionRightToLeft } ),
		test.row ( hud.getListTextDirection, { l }, 1 ),
		test.row ( hud.setListTextCase, { gone, 1 } ),
		test.row ( hud.getListTextCase, { bad }, 0 ),
		test.row ( hud.getListTextEncoding, { gone }, 0 ),
		test.row ( hud.getListTextDirection, { bad }, 0 ),
		-- Sizes without a getter, read by the C++ side.
		test.row ( hud.setListIconsHeight, { l, 30 } ),
		test.row ( hud.setListVerticalScrollBarWidth, { l, 10 } ),
		test.row ( hud.setListVerticalScrollBarArrowHeight, { l, 7 } ),
		test.row ( hud.setListVerticalScrollBarWidth, { gone, 50 } ),
		-- Several scroll bar images: the first name decides, each later one found or cleared makes it
		-- true. The C++ side reads the images left.
		test.row ( hud.setListScrollBarBackgroundImages, { l, "Skin", "Skin", "Skin" }, true ),
		test.row ( hud.setListScrollBarBackgroundImages, { l, "missing", "missing", "missing" }, false ),
		test.row ( hud.setListScrollBarArrowImages, { l, "Skin", "Skin" }, true ),
		test.row ( hud.setListScrollBarArrowImages, { l, "missing", "" }, true ),
		test.row ( hud.setListScrollBarForegroundImages, { l, "Skin", "Skin", "Skin" }, true ),
		test.row ( hud.setListScrollBarForegroundImages, { l, "missing", "missing", "" }, true ),
		test.row ( hud.setListScrollBarForegroundImages, { l, "", "missing", "missing" }, true ),
		test.row ( hud.setListScrollBarBackgroundImages, { bad, "Skin", "Skin", "Skin" }, false ),
		test.row ( hud.setListScrollBarForegroundImages, { gone, "", "", "" }, false ),
		test.row ( hud.setListScrollBarArrowImages, { bad, "", "" }, false ),
	} )
	test.done ( )
end
