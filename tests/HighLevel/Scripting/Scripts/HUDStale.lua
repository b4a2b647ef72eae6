function Tester.onInit ( )
	local u = application.getCurrentUser ( )
	local c = hud.newComponent ( u, hud.kComponentTypeContainer, "c" )
	local d = hud.newComponent ( u, hud.kComponentTypeContainer, "d" )
	local e = hud.newComponent ( u, hud.kComponentTypeContainer, "e" )
	local l = hud.newComponent ( u, hud.kComponentTypeLabel, "l" )
	local a = hud.newAction ( u, "a" )
	local t = hud.newTimer ( u )
	-- A container never goes inside itself or inside what it holds.
	test.run ( {
		test.row ( hud.setComponentContainer, { d, c }, true ),
		test.row ( hud.setComponentContainer, { e, d }, true ),
		test.row ( hud.setComponentContainer, { c, c }, false ),
		test.row ( hud.setComponentContainer, { c, d }, false ),
		test.row ( hud.setComponentContainer, { c, e }, false ),
		test.row ( function ( x ) return hud.getComponentTag ( hud.getComponentContainer ( x ) ) end, { e }, "d" ),
		test.row ( hud.getComponentContainer, { c }, nil ),
		test.row ( hud.addComponentEventHandler, { l, hud.kEventTypeMouseEnter, a } ),
		test.row ( hud.checkValidity, { u }, true ),
	} )
	-- The container goes with what it holds; then every handle on them, the action and the timer
	-- names nothing, for every binding and every argument place.
	local d2 = hud.getComponent ( u, "d" )
	hud.destroyComponent ( c )
	hud.destroyAction ( a )
	hud.destroyTimer ( t )
	test.run ( {
		test.row ( hud.getComponentCount, { u }, 1 ),
		test.row ( hud.getActionCount, { u }, 0 ),
		test.row ( hud.getTimerCount, { u }, 0 ),
		test.row ( hud.getComponentType, { c }, nil ),
		test.row ( hud.getComponentType, { d2 }, nil ),
		test.row ( hud.getComponentTag, { e }, nil ),
		test.row ( hud.getComponentContainer, { e }, nil ),
		test.row ( hud.isComponentVisible, { d }, false ),
		test.row ( hud.isComponentActive, { c }, false ),
		test.row ( hud.setComponentVisible, { c, false } ),
		test.row ( hud.setComponentActive, { d, false } ),
		test.row ( hud.setFocus, { c }, false ),
		test.row ( hud.setComponentContainer, { l, c }, false ),
		test.row ( hud.setComponentContainer, { e, l }, false ),
		test.row ( hud.addComponentEventHandler, { c, hud.kEventTypeMouseEnter, nil } ),
		test.row ( hud.addComponentEventHandler, { l, hud.kEventTypeMouseLeave, a } ),
		test.row ( hud.setInitialAction, { u, a } ),
		test.row ( hud.destroyComponent, { c } ),
		test.row ( hud.destroyComponent, { e } ),
		test.row ( hud.destroyAction, { a } ),
		test.row ( hud.destroyTimer, { t } ),
		test.row ( hud.getComponentCount, { u }, 1 ),
		test.row ( hud.checkValidity, { u }, true ),
	} )
	-- Items of another local user's interface stay in it: no container across interfaces, no
	-- handler from another interface (its tree would not clear it), no destruction through ours.
	local other = nil
	for i = 0, application.getUserCount ( ) - 1 do
		local x = application.getUserAt ( i )
		if ( user.getID ( x ) ~= user.getID ( u ) ) then other = x end
	end
	local theirs = hud.getComponentAt ( other, 0 )
	local their = hud.getActionAt ( other, 0 )
	local mine = hud.newComponent ( u, hud.kComponentTypeContainer, "mine" )
	test.ok ( theirs and their, "the other interface's items" )
	test.run ( {
		test.row ( hud.getComponentTag, { theirs }, "theirs" ),
		test.row ( hud.setComponentContainer, { theirs, mine }, false ),
		test.row ( hud.setComponentContainer, { l, theirs }, false ),
		test.row ( hud.addComponentEventHandler, { l, hud.kEventTypeMouseEnter, their } ),
		test.row ( hud.addComponentEventHandler, { theirs, hud.kEventTypeMouseEnter, their } ),
		test.row ( hud.setInitialAction, { u, their } ),
		test.row ( hud.destroyComponent, { theirs } ),
		test.row ( hud.destroyAction, { their } ),
		test.row ( hud.getComponentCount, { other }, 1 ),
		test.row ( hud.getActionCount, { other }, 1 ),
	} )
	test.done ( )
end
