function Tester.onInit ( )
	-- "Skin" is a loaded texture, "Mirror" a render map, "Canvas" an 8 x 4 pixel map; "Go" an action.
	-- No movie is opened here: every movie getter reads its default.
	local u = application.getCurrentUser ( )
	local p = hud.newComponent ( u, hud.kComponentTypeProgress, "Bar" )
	local s = hud.newComponent ( u, hud.kComponentTypeSlider, "Slider" )
	local l = hud.newComponent ( u, hud.kComponentTypeLabel, "Label" )
	local r = hud.newComponent ( u, hud.kComponentTypeRenderMap, "View" )
	local pm = hud.newComponent ( u, hud.kComponentTypePixelMap, "Pixels" )
	local m = hud.newComponent ( u, hud.kComponentTypeMovie, "Movie" )
	local go = hud.newAction ( u, "Go" )
	local gone = hud.newComponent ( u, hud.kComponentTypeSlider )
	hud.destroyComponent ( gone )
	local bad = test.handle ( 9999 )
	local rows = {
		-- Progress bars: the value and the type are the low 8 bits of the truncated number.
		test.row ( hud.getProgressValue, { p }, 0 ),
		test.row ( hud.setProgressValue, { p, 300 } ),
		test.row ( hud.getProgressValue, { p }, 44 ),
		test.row ( hud.setProgressValue, { p, 127.9 } ),
		test.row ( hud.getProgressValue, { p }, 127 ),
		test.row ( hud.setProgressType, { p, 258 } ),
		test.row ( hud.getProgressType, { p }, 2 ),
		-- Only a progress bar is set; every component's byte reads back.
		test.row ( hud.setProgressValue, { s, 9 } ),
		test.row ( hud.getProgressValue, { s }, 0 ),
		test.row ( hud.setProgressType, { s, 1 } ),
		test.row ( hud.getProgressType, { s }, 0 ),
		test.row ( hud.getProgressValue, { bad }, 0 ),
		test.row ( hud.getProgressType, { gone }, 0 ),
		-- The slider's type shares the progress bar's field, but is read from sliders only.
		test.row ( hud.setSliderType, { s, 259 } ),
		test.row ( hud.getSliderType, { s }, 3 ),
		test.row ( hud.getProgressType, { s }, 3 ),
		test.row ( hud.setSliderType, { p, 1 } ),
		test.row ( hud.getSliderType, { p }, 0 ),
		test.row ( hud.getProgressType, { p }, 2 ),
		-- Slider ranges and values: signed 16 bits, the value kept in the range when it is set.
		test.row ( hud.getSliderRange, { s }, 0, 255 ),
		test.row ( hud.setSliderRange, { s, 0, 100 } ),
		test.row ( hud.getSliderRange, { s }, 0, 100 ),
		test.row ( hud.setSliderValue, { s, 150 } ),
		test.row ( hud.getSliderValue, { s }, 100 ),
		test.row ( hud.setSliderValue, { s, -5 } ),
		test.row ( hud.getSliderValue, { s }, 0 ),
		test.row ( hud.setSliderValue, { s, 42.9 } ),
		test.row ( hud.getSliderValue, { s }, 42 ),
		-- A reversed range leaves the value alone until it is set, which then gives the minimum.
		test.row ( hud.setSliderRange, { s, 10, 5 } ),
		test.row ( hud.getSliderRange, { s }, 10, 5 ),
		test.row ( hud.getSliderValue, { s }, 42 ),
		test.row ( hud.setSliderValue, { s, 7 } ),
		test.row ( hud.getSliderValue, { s }, 10 ),
		test.row ( hud.setSliderValue, { s, 100 } ),
		test.row ( hud.getSliderValue, { s }, 10 ),
		test.row ( hud.setSliderRange, { s, -40000, 40000 } ),
		test.row ( hud.getSliderRange, { s }, 25536, -25536 ),
		test.row ( hud.setSliderRange, { s, 0, 100 } ),
		-- Not a slider, or no component at all.
		test.row ( hud.getSliderRange, { p }, nil, nil ),
		test.row ( hud.getSliderRange, { bad }, nil, nil ),
		test.row ( hud.getSliderValue, { p }, 0 ),
		test.row ( hud.getSliderType, { gone }, 0 ),
		test.row ( hud.setSliderRange, { p, 1, 2 } ),
		test.row ( hud.setSliderValue, { gone, 5 } ),
		-- The thumb image: an empty name clears it, a name that finds nothing keeps it.
		test.row ( hud.setSliderThumbImage, { s, "Skin" }, true ),
		test.row ( hud.setSliderThumbImage, { s, "" }, true ),
		test.row ( hud.setSliderThumbImage, { s }, true ),
		test.row ( hud.setSliderThumbImage, { s, "Skin" }, true ),
		test.row ( hud.setSliderThumbImage, { s, "NoSuchImage" }, false ),
		test.row ( hud.setSliderThumbImage, { p, "Skin" }, false ),
		test.row ( hud.setSliderThumbImage, { bad, "" }, false ),
		-- The changed action: any kind of component takes it, a handle that names nothing clears it.
		test.row ( hud.setSliderOnChangedAction, { s, go } ),
		test.row ( hud.setSliderOnChangedAction, { l, go } ),
		test.row ( hud.setSliderOnChangedAction, { l, bad } ),
		test.row ( hud.setSliderOnChangedAction, { bad, go } ),
		-- Render and pixel maps: the setters push nothing; a name that finds nothing keeps the map.
		test.row ( hud.getRenderMapName, { r }, "" ),
		test.row ( hud.setRenderMap, { r, "Mirror" } ),
		test.row ( hud.getRenderMapName, { r }, "Mirror" ),
		test.row ( hud.setRenderMap, { r, "NoSuchMap" } ),
		test.row ( hud.getRenderMapName, { r }, "Mirror" ),
		test.row ( hud.setRenderMap, { r, "" } ),
		test.row ( hud.getRenderMapName, { r }, "" ),
		test.row ( hud.setRenderMap, { r, "Mirror" } ),
		test.row ( hud.setRenderMap, { r } ),
		test.row ( hud.getRenderMapName, { r }, "" ),
		test.row ( hud.setRenderMap, { l, "Mirror" } ),
		test.row ( hud.getRenderMapName, { l }, "Mirror" ),
		test.row ( hud.getRenderMapName, { bad }, "" ),
		test.row ( hud.getPixelMapName, { pm }, "" ),
		test.row ( hud.getPixelMap, { pm }, nil ),
		test.row ( hud.setPixelMap, { pm, "Canvas" } ),
		test.row ( hud.getPixelMapName, { pm }, "Canvas" ),
		test.row ( hud.getPixelMap, { pm }, test.any ( "userdata" ) ),
		test.row ( hud.setPixelMap, { pm, "NoSuchMap" } ),
		test.row ( hud.getPixelMapName, { pm }, "Canvas" ),
		test.row ( hud.getPixelMapName, { gone }, "" ),
		test.row ( hud.getPixelMap, { bad }, nil ),
		-- Movies: nothing to open, and every query of a component without a clip reads 0.
		test.row ( hud.setMovieClip, { m, "NoSuchMovie" }, false ),
		test.row ( hud.setMovieClip, { bad, "NoSuchMovie" }, false ),
		test.row ( hud.setMovieExternalClip, { m, "nothing.ogg" }, false ),
		test.row ( hud.setMovieExternalClip, { bad, "nothing.ogg" }, false ),
		test.row ( hud.getMovieBufferingProgress, { m }, 0 ),
		test.row ( hud.getMoviePlaybackProgress, { m }, 0 ),
		test.row ( hud.getMoviePlaybackCursor, { m }, 0 ),
		test.row ( hud.getMoviePlaybackCursor, { bad }, 0 ),
		test.row ( hud.setMovieTransparentColor, { m, 0, 255, 0, 10 } ),
		test.row ( hud.playMovie, { m } ),
		test.row ( hud.pauseMovie, { bad } ),
		test.row ( hud.stopMovie, { m } ),
		test.row ( hud.setMovieOnStopAction, { m, go } ),
	}
	test.run ( rows )
	-- The handle reaches the pixel map package.
	test.eq ( pixelmap.getWidth ( hud.getPixelMap ( pm ) ), 8 )
	test.done ( )
end
