function Tester.onInit ( )
	local u = application.getCurrentUser ( )
	local h = test.handle ( 999 )
	local r = nil
	for i = 0, application.getUserCount ( ) - 1 do
		local x = application.getUserAt ( i )
		if ( not user.isLocal ( x ) ) then r = x end
	end
	test.ok ( r ~= nil, "the remote user" )
	-- A remote user's interface is nobody's to drive from here.
	test.run ( {
		test.row ( hud.checkValidity, { r }, false ),
		test.row ( hud.newTemplateInstance, { r, "Panel", "r" }, false ),
		test.row ( hud.getComponentCount, { r }, 0 ),
		test.row ( hud.getComponentAt, { r, 0 }, nil ),
		test.row ( hud.isSoundPlaying, { r, 0 }, 0 ),
		test.row ( hud.getCursorPosition, { r }, 50, 50 ),
		test.row ( hud.setCursorVisible, { r, false } ),
		test.row ( hud.forceCursorShape, { r, 5 } ),
	} )
	test.run ( {
		-- Fonts and banks: a name finding nothing changes nothing, the empty name clears.
		test.row ( hud.getDefaultFontName, { u }, "" ),
		test.row ( hud.setDefaultFont, { u, "Glyphs" }, true ),
		test.row ( hud.getDefaultFontName, { h }, "Glyphs" ),
		test.row ( hud.setDefaultFont, { u, "Missing" }, false ),
		test.row ( hud.getDefaultFontName, { u }, "Glyphs" ),
		test.row ( hud.setDefaultFont, { u, "Glyphs" }, true ),
		test.row ( hud.setDefaultFont, { u, "" }, true ),
		test.row ( hud.getDefaultFontName, { u }, "" ),
		test.row ( hud.setDefaultFont, { u }, true ),
		test.row ( hud.setSoundBank, { u, "Missing" }, false ),
		test.row ( hud.getSoundBankName, { u }, "" ),
		test.row ( hud.setSoundBank, { u, "" }, true ),
		-- Shadow colour bytes: the low 8 bits of each truncated number.
		test.row ( hud.getDefaultTextShadowColor, { u }, 0, 0, 0, 0 ),
		test.row ( hud.setDefaultTextShadowColor, { h, 300, 1.9, 2.5, -1 } ),
		test.row ( hud.getDefaultTextShadowColor, { u }, 44, 1, 2, 255 ),
		-- Sounds without a bank: nothing plays, the queries answer the number 0.
		test.row ( hud.playSound, { u, 0, 255, false } ),
		test.row ( hud.isSoundPlaying, { u, 0 }, 0 ),
		test.row ( hud.isSoundPaused, { u, 0 }, 0 ),
		test.row ( hud.getSoundPlaybackProgress, { u, 0 }, 0 ),
		test.row ( hud.pauseSound, { u, 0 } ),
		test.row ( hud.resumeSound, { u, 0 } ),
		test.row ( hud.stopSound, { u, -1 } ),
		test.row ( hud.setSoundVolume, { u, 0, 10 } ),
		test.row ( hud.stopAllSounds, { u } ),
		test.row ( hud.isSoundPlaying, { h, 0 }, 0 ),
		test.row ( hud.isSoundPaused, { nil, 0 }, 0 ),
		test.row ( hud.getSoundPlaybackProgress, { h, 0 }, 0 ),
		-- The cursor: a user that is none reads the centre.
		test.row ( hud.getCursorPosition, { h }, 50, 50 ),
		test.row ( hud.getCursorPosition, { u }, 50, 50 ),
		test.row ( hud.setCursorPosition, { u, 0, 100 } ),
		test.row ( hud.setCursorVisible, { h, true } ),
		test.row ( hud.setCursorVisible, { u, false } ),
		test.row ( hud.forceCursorShape, { u, 259 } ),
		test.row ( hud.forceCursorShape, { h, hud.kCursorShapeCross } ),
	} )
	test.done ( )
end
