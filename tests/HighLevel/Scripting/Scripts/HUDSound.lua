function Tester.onEnterFrame ( )
	local u = application.getCurrentUser ( )
	local h = test.handle ( 999 )
	local step = this.nStep ( )
	this.nStep ( step + 1 )
	if ( step == 0 ) then
		test.run ( {
			test.row ( hud.setSoundBank, { u, "Bank" }, true ),
			test.row ( hud.getSoundBankName, { u }, "Bank" ),
			test.row ( hud.isSoundPlaying, { u, 0 }, 0 ),
			test.row ( hud.getSoundPlaybackProgress, { u, 0 }, 0 ),
			test.row ( hud.playSound, { h, 0, 255, false } ),
			test.row ( hud.isSoundPlaying, { u, 0 }, 0 ),
			test.row ( hud.playSound, { u, 0, 510, false } ),
			test.row ( hud.playSound, { u, 2.7, -5, true } ),
			test.row ( hud.playSound, { u, 1, 255, false } ),
			test.row ( hud.playSound, { u, 7, 255, false } ),
			test.row ( hud.isSoundPlaying, { u, 0 }, 1 ),
			test.row ( hud.isSoundPlaying, { u, 2 }, 1 ),
			test.row ( hud.isSoundPlaying, { u, 1 }, 0 ),
			test.row ( hud.isSoundPlaying, { u, 7 }, 0 ),
			test.row ( hud.isSoundPlaying, { u, -1 }, 0 ),
			test.row ( hud.isSoundPaused, { u, 0 }, 0 ),
			test.row ( hud.pauseSound, { u, 0 } ),
			test.row ( hud.isSoundPaused, { u, 0 }, 1 ),
			-- The bank already set stops nothing.
			test.row ( hud.setSoundBank, { u, "Bank" }, true ),
			test.row ( hud.isSoundPlaying, { u, 0 }, 1 ),
			test.row ( hud.isSoundPaused, { u, 0 }, 1 ),
			test.row ( hud.resumeSound, { u, 0 } ),
			test.row ( hud.isSoundPaused, { u, 0 }, 0 ),
			test.row ( hud.pauseSound, { u, 2 } ),
			test.row ( hud.playSound, { u, 2, 0, true } ),
			test.row ( hud.isSoundPaused, { u, 2 }, 0 ),
		} )
	elseif ( step == 1 ) then
		test.run ( {
			-- The test moved the sound half-way just before this frame.
			test.row ( hud.getSoundPlaybackProgress, { u, 0 }, test.approx ( 127.5, 5 ) ),
			test.row ( hud.setSoundVolume, { u, 0, 51 } ),
			test.row ( hud.stopSound, { u, 2 } ),
			test.row ( hud.isSoundPlaying, { u, 2 }, 0 ),
			test.row ( hud.isSoundPlaying, { u, 0 }, 1 ),
			test.row ( hud.stopAllSounds, { h } ),
			test.row ( hud.isSoundPlaying, { u, 0 }, 1 ),
		} )
		-- Read before the bank goes: the volume is checked by the test after this frame.
		test.eq ( hud.isSoundPlaying ( u, 0 ), 1 )
	elseif ( step == 2 ) then
		test.run ( {
			test.row ( hud.stopAllSounds, { u } ),
			test.row ( hud.isSoundPlaying, { u, 0 }, 0 ),
			test.row ( hud.setSoundBank, { u, "" }, true ),
			test.row ( hud.getSoundBankName, { u }, "" ),
		} )
		test.done ( )
	end
end
